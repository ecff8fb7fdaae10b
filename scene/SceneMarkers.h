#pragma once
// Scene-reference holders with no behaviour of their own.
#include "engine/Object.h"

namespace QBX::Tessera::Landvell
{
class UIManager;

class BackButtonProfileHandler : public engine::Component
{
  public:
    UIManager* mUI = nullptr;
};

class BoardCenterAlignmentHelper : public engine::Component
{
  public:
    engine::Ref<engine::Object> mBoardCenter;
};

class UIBGScreenController : public engine::Component
{
};

class LoadingAnimationHelper : public engine::Component
{
};
} // namespace QBX::Tessera::Landvell
