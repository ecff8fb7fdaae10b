#pragma once

// The first scene's loaders: one of the two sits in it and brings up the menu.

#include "engine/Object.h"

// Loads the menu scene by name loadDelay seconds after it is created.
class UIBootScene : public engine::Component
{
  public:
    float loadDelay = 1.0f;

    void LoadLevel();

  protected:
    void OnCreated() override;
};

// Loads build index 1 before its first frame.
class LoadGame : public engine::Component
{
  protected:
    void OnFirstFrame() override;
};
