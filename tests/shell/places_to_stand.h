// Places a player can stand in the loaded level: clear of its walls and door leaves by at least
// a given distance, on a floor, facing any way.
#pragma once
#include <algorithm>
#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "base/fixed.h"
#include "world/cube.h"
#include "world/door_object.h"
#include "world/map_object.h"
#include "world/player.h"

// The level's walls in the floor plane: every textured side of its cubes and of its door leaves.
struct Wall {
    double x0, z0, x1, z1;
};

inline void AddSides(const Cube& cube, bool all, std::vector<Wall>& walls) {
    for (int k = 0; k < CubeSides; ++k) {
        if (cube.Degenerate(k) || (!all && cube.texture[k] == OpenFace)) continue;
        const FixedVector& a = cube.Bottom(k);
        const FixedVector& b = cube.Bottom(k + 1);
        walls.push_back({a.x / 65536.0, a.z / 65536.0, b.x / 65536.0, b.z / 65536.0});
    }
}

// Each door leaf in the cube, and whether it is lifted above the eye of one standing on the
// cube's floor.
template <typename Visit>
void ForEachLeaf(const Cube& cube, Visit visit) {
    for (ObjectListNode* node = cube.objects; node; node = node->next) {
        if (node->object->type != DoorType) continue;
        const Cube& leaf = *static_cast<DoorObject*>(node->object)->leaf;
        visit(leaf, leaf.Bottom(0).y > cube.Bottom(0).y + EyeHeight);
    }
}

// Whether (x, z) lies on a floor of the loaded level.
inline bool OnAFloor(double x, double z) {
    return FindCubeAt(static_cast<Fixed16>(x * 65536), static_cast<Fixed16>(z * 65536));
}

// With `liftedLeaves` false, a door leaf lifted above the eye of one standing on its cube's floor
// is left out: the player walks under it.
inline std::vector<Wall> LevelWalls(bool liftedLeaves = true) {
    std::vector<Wall> walls;
    for (int i = 0; i < CubeCount; ++i) {
        AddSides(*Cubes[i], false, walls);
        ForEachLeaf(*Cubes[i], [&](const Cube& leaf, bool lifted) {
            if (liftedLeaves || !lifted) AddSides(leaf, true, walls);
        });
    }
    return walls;
}

inline double DistanceToWall(double x, double z, const Wall& w) {
    const double dx = w.x1 - w.x0, dz = w.z1 - w.z0;
    const double length2 = dx * dx + dz * dz;
    double t = length2 > 0 ? ((x - w.x0) * dx + (z - w.z0) * dz) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (w.x0 + t * dx), z - (w.z0 + t * dz));
}

// A place to stand: x and z, heading and tilt.
struct Pose {
    double x, z;
    Angle16 heading;
    int horizon;
};

// Seeded random poses on a floor of the loaded level, at least `clearance` units from every wall,
// after those of `fixed` that stand clear in it.
inline std::vector<Pose> StandingPoses(int count, double clearance, unsigned seed,
                                       std::span<const Pose> fixed = {}) {
    double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    for (int i = 0; i < VertexCount; ++i) {
        minX = std::min(minX, Vertices[i].x / 65536.0),
        maxX = std::max(maxX, Vertices[i].x / 65536.0);
        minZ = std::min(minZ, Vertices[i].z / 65536.0),
        maxZ = std::max(maxZ, Vertices[i].z / 65536.0);
    }
    const std::vector<Wall> walls = LevelWalls();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> across(minX, maxX), along(minZ, maxZ);
    std::uniform_int_distribution<int> heading(0, 65535), horizon(-80, 80);
    std::vector<Pose> poses;
    for (int i = 0; static_cast<int>(poses.size()) < count; ++i) {
        const Pose pose = i < static_cast<int>(fixed.size())
                              ? fixed[i]
                              : Pose{across(random), along(random),
                                     static_cast<Angle16>(heading(random)), horizon(random)};
        if (!OnAFloor(pose.x, pose.z)) continue;
        const bool clear = std::all_of(walls.begin(), walls.end(), [&](const Wall& w) {
            return DistanceToWall(pose.x, pose.z, w) >= clearance;
        });
        if (clear) poses.push_back(pose);
    }
    return poses;
}

// Where PlaceToStand looks: anywhere; round a corner, exactly the clearance from a wall (where
// sliding along it leaves the player) and up to 16 units past one of its ends; or in the gateway
// under a door leaf lifted above the eye (anywhere when none is).
enum class Standing { Anywhere, PastAWallsEnd, UnderALiftedLeaf };

// The footprints of the door leaves lifted above the eye of one standing on their cubes' floor.
inline std::vector<Wall> LiftedLeaves() {
    std::vector<Wall> boxes;
    for (int i = 0; i < CubeCount; ++i)
        ForEachLeaf(*Cubes[i], [&](const Cube& leaf, bool lifted) {
            if (!lifted) return;
            Wall box{1e9, 1e9, -1e9, -1e9};
            for (int k = 0; k < CubeSides; ++k) {
                box.x0 = std::min(box.x0, leaf.Bottom(k).x / 65536.0);
                box.z0 = std::min(box.z0, leaf.Bottom(k).z / 65536.0);
                box.x1 = std::max(box.x1, leaf.Bottom(k).x / 65536.0);
                box.z1 = std::max(box.z1, leaf.Bottom(k).z / 65536.0);
            }
            boxes.push_back(box);
        });
    return boxes;
}

// A random place to stand now, facing any way, at least `clearance` from every wall and lowered
// door leaf; the player's own place when none is found.
inline Pose PlaceToStand(std::mt19937& random, double clearance, Standing where) {
    const std::vector<Wall> walls = LevelWalls(false);
    const std::vector<Wall> lifted = LiftedLeaves();
    if (lifted.empty() && where == Standing::UnderALiftedLeaf) where = Standing::Anywhere;
    double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    for (const Wall& w : walls) {
        minX = std::min({minX, w.x0, w.x1}), maxX = std::max({maxX, w.x0, w.x1});
        minZ = std::min({minZ, w.z0, w.z1}), maxZ = std::max({maxZ, w.z0, w.z1});
    }
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<size_t> pick(0, walls.size() - 1);
    std::uniform_int_distribution<int> heading(0, 65535);
    for (int tries = 0; tries < 1000; ++tries) {
        Pose pose{minX + unit(random) * (maxX - minX), minZ + unit(random) * (maxZ - minZ),
                  static_cast<Angle16>(heading(random)), 0};
        if (where == Standing::UnderALiftedLeaf) {
            const Wall& box = lifted[pick(random) % lifted.size()];
            pose.x = box.x0 + unit(random) * (box.x1 - box.x0);
            pose.z = box.z0 + unit(random) * (box.z1 - box.z0);
        } else if (where == Standing::PastAWallsEnd) {
            const Wall& w = walls[pick(random)];
            const double length = std::hypot(w.x1 - w.x0, w.z1 - w.z0);
            if (length == 0) continue;
            const double ex = (w.x1 - w.x0) / length, ez = (w.z1 - w.z0) / length;
            const double side = unit(random) < 0.5 ? clearance : -clearance;
            const double past = unit(random) * 16;
            const double t = unit(random) < 0.5 ? -past : length + past;
            pose.x = w.x0 + t * ex - side * ez;
            pose.z = w.z0 + t * ez + side * ex;
        }
        if (!OnAFloor(pose.x, pose.z)) continue;
        if (std::all_of(walls.begin(), walls.end(), [&](const Wall& w) {
                return DistanceToWall(pose.x, pose.z, w) >= clearance - 1e-6;
            }))
            return pose;
    }
    return {PlayerX / 65536.0, PlayerZ / 65536.0, PlayerHeading, HorizonOffset};
}
