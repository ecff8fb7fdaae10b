#pragma once
// One game-log row.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

#include <functional>
#include <string>

class EventLog : public engine::Cloneable<EventLog>
{
  public:
    engine::Ref<engine::Label> logEventLabel;
    engine::Ref<engine::Image> logEventImage;
    engine::Ref<engine::Image> logEventBackground;

    // The sprite and colour leave the row's scene look as it is.
    void SetLogProperties(const std::string& logEventString, const std::string& logEventSprite,
                          engine::Color logEventColor);

    void OnCloned(const engine::CloneMap& map) override;
};

// Sits on the log's row list and calls onShown each time the list comes on screen, so that the
// game builds rows only for a log someone looks at. Added at run time, never cloned: a copy
// would call the original's game.
class EventLogShown : public engine::Component
{
  public:
    std::function<void()> onShown;

  protected:
    void OnEnabled() override;
};
