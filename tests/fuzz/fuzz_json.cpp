// The JSON reader under every option set: broken text comes back as an error that points into
// the text, a read tree survives its own compact text, and each leniency only adds texts it
// accepts, never changes what a stricter set reads.
#include "FuzzSupport.h"
#include "engine/Json.h"

#include <array>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    std::optional<engine::JsonValue> strict;
    for (int mask = 0; mask < 8; ++mask)
    {
        const engine::JsonReadOptions options{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
        engine::JsonResult result = engine::Json::Parse(text, options);
        if (!result.Ok())
        {
            const engine::JsonError& error = result.Error();
            fuzz::Check(error.line >= 1 && error.column >= 1 && error.offset <= size, "error position");
            fuzz::Check(!error.message.empty() && !error.Describe().empty(), "error message");
            fuzz::Check(result.Value().is_null(), "a tree beside an error");
            fuzz::Check(mask == 0 || !strict, "a leniency refused what plain JSON reads");
            continue;
        }
        const std::string dumped = engine::Json::Dump(result.Value());
        const engine::JsonResult again =
            engine::Json::Parse(dumped, engine::JsonReadOptions{false, false, false});
        fuzz::Check(again.Ok(), "the reader refused its own compact text");
        fuzz::Check(again.Value() == result.Value(), "a tree changed through its own text");
        if (mask == 0)
        {
            strict = result.Value();
        }
        else if (strict)
        {
            fuzz::Check(*strict == result.Value(), "a leniency changed what plain JSON reads");
        }
    }
    (void)engine::Json::Escape(text);
    return 0;
}
