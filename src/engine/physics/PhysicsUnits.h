// Physics units: the world runs at 30 points per metre. Positions, sizes and velocities cross the
// engine's interface in points and points per second; everything else is in the physics world's own
// units at that scale and is passed through unchanged: densities in kg/m², forces in newtons,
// impulses in newton-seconds, gravity in m/s². With these units the game's figures give the intended
// motion: a jump impulse of 0.16 on the knight rises about three grid squares of 32 points, and a
// gravity of 50 m/s² pulls at 1500 points per second squared.
#pragma once

namespace engine {

inline constexpr double kPointsPerMetre = 30.0;
inline constexpr double kPhysicsStepSeconds = 1.0 / 60.0;
inline constexpr double kPi = 3.14159265358979323846;

// A vector in points (positions, normals) or points per second (velocities).
struct PointVec {
    double x = 0;
    double y = 0;
    bool operator==(const PointVec&) const = default;
};

inline constexpr double toMetres(double points) { return points / kPointsPerMetre; }
inline constexpr double toPoints(double metres) { return metres * kPointsPerMetre; }
inline constexpr double toRadians(double degrees) { return degrees * (kPi / 180.0); }
inline constexpr double toDegrees(double radians) { return radians * (180.0 / kPi); }

}  // namespace engine
