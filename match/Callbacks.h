#pragma once

// Completion callbacks handed between the match rules, the board views and the room layer. Each
// apply step calls its completion once, so the job queue can move to the next step.

#include <functional>

namespace QBX::Tessera::Landvell
{

using JobQueueComplete = std::function<void()>;
using NotificationComplete = std::function<void()>;
// Hands the roll's own completion on to the step after the dice animation.
using RollAnimationComplete = std::function<void(JobQueueComplete)>;
using AnimateComplete = std::function<void()>;
// The auction house has closed: seat id won at price money.
using AuctionComplete = std::function<void(JobQueueComplete, int, int)>;
using DecisionComplete = std::function<void()>;
using VFXComplete = std::function<void()>;

} // namespace QBX::Tessera::Landvell
