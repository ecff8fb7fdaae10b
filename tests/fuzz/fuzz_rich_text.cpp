// Rich text as labels get it (seat names and chat typed by other players): the markup reader,
// the plain text, and the label's layout under the settings the first byte picks, drawn into
// the frame's draw list as the window would draw it.
#include "FuzzSupport.h"
#include "engine/App.h"
#include "engine/Runtime.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Widgets.h"

#include <cmath>

namespace
{

struct Bench
{
    Bench()
    {
        engine::App::Reset();
        canvas = engine::Object::Create("Canvas");
        canvas->AddRect();
        canvas->AddComponent<engine::Canvas>()->SyncToScreen();
        engine::Object* o = engine::Object::Create("Label", canvas);
        o->AddRect().sizeDelta = {240.0f, 60.0f};
        label = o->AddComponent<engine::Label>();
    }
    engine::Runtime runtime;
    engine::Object* canvas = nullptr;
    engine::Label* label = nullptr;
};

void CheckLayout(const engine::TextLayout& layout)
{
    fuzz::Check(std::isfinite(layout.width) && std::isfinite(layout.height), "a layout of unknown size");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Quiet();
    static Bench bench;
    if (size == 0)
    {
        return 0;
    }
    const std::uint8_t settings = data[0];
    const std::string_view text = fuzz::Text(data + 1, size - 1);

    (void)engine::RichText::Parse(text);
    (void)engine::RichText::PlainText(text);
    engine::Color colour;
    (void)engine::RichText::ParseColor(text, colour);

    engine::Label& label = *bench.label;
    label.SetRichText((settings & 1) == 0);
    label.SetAutoSize((settings & 2) != 0, 8.0f, 48.0f);
    label.SetWordWrap((settings & 4) != 0);
    label.SetOverflow(static_cast<engine::TextOverflow>((settings >> 3) % 3));
    label.SetAlignment(static_cast<engine::Alignment>((settings >> 5) % 9));
    label.SetText(std::string(text));
    CheckLayout(label.Layout());
    CheckLayout(label.LayoutIn({40.0f, 20.0f}));
    (void)label.PreferredWidth();
    (void)label.PreferredHeight();
    (void)label.PlainText();
    bench.runtime.Step();
    (void)engine::DrawList::Build();
    return 0;
}
