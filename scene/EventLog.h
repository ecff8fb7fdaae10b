#pragma once
// One game-log row.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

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
