#pragma once

// The categorised diagnostic logger. Every diagnostic line of the game goes through Log with the
// colour of its category; Log writes nothing unless a developer sink is set.

#include "engine/Math.h"
#include "engine/Object.h"

#include <functional>
#include <string_view>

class Debugger : public engine::Component
{
  public:
    // The category colours; callers pass one of these to Log.
    static constexpr engine::Color PhotonCalls{0.3f, 0.5f, 1.0f, 1.0f};
    static constexpr engine::Color Queue{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color GameEvent{0.5f, 1.0f, 0.5f, 1.0f};
    static constexpr engine::Color AuctionEvent{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr engine::Color Features{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color UI{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr engine::Color SpecialCard{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Color AI{1.0f, 0.0f, 1.0f, 1.0f};

    static inline bool mEnablePhotonCalls = true;
    static inline bool mEnableQueue = true;
    static inline bool mEnableGameEvent = true;
    static inline bool mEnableAuctionEvent = true;
    static inline bool mEnableFeatures = true;
    static inline bool mEnableUI = false;
    static inline bool mEnableSpecialCard = true;
    static inline bool mEnableAI = true;

    static void Log(std::string_view message, engine::Color colour);
    // True when the colour is a category's colour and that category is enabled.
    static bool CanDisplayLog(engine::Color colour);

    // Developer output (the simulator's verbose mode, a test): receives the lines whose category
    // is enabled. Empty, the default, means no output at all.
    using Sink = std::function<void(std::string_view message, engine::Color colour)>;
    static void SetSink(Sink sink);
};
