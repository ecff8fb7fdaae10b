#include "scene/PlayerCardsController.h"

engine::Object* PlayerCardsController::GenerateCard(const engine::Object* templ)
{
    if (templ == nullptr)
    {
        return nullptr;
    }
    engine::Object* parent = nullptr;
    for (auto it = mContentLists.rbegin(); it != mContentLists.rend() && parent == nullptr; ++it)
    {
        parent = it->Get();
    }
    return engine::Object::Instantiate(*templ, parent != nullptr ? parent : &GetObject());
}
