#pragma once
// The owned-cards panel. Every card view of a match is made through GenerateCard.
#include "engine/Object.h"

#include <vector>

class PlayerCardsController : public engine::Component
{
  public:
    // The pool lists of the panel; new card views go under the last one.
    std::vector<engine::Ref<engine::Object>> mContentLists;

    // A new view from the template under the panel's last content list; null without a template.
    engine::Object* GenerateCard(const engine::Object* templ);
};
