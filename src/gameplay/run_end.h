#pragma once

/// Why a run stopped, as the game-over screen tells it.
enum class RunEnd {
    /// Ended by a caller that gave no reason (nothing is said).
    Unknown,
    /// Five seconds on an empty tank.
    Fuel,
    /// Lay on its roof nearly still for two seconds.
    Flipped,
    /// Drove into the finish.
    Finish,
};
