// The shipped demo: every script compiles and runs its start on a fresh level, every level, cube,
// motion, path and planner file that they name loads, and nothing shows a message box. Every
// content file of the folder is named by a script or a level, so none goes unchecked.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "anim/anim_objects.h"
#include "anim/hot_spots.h"
#include "anim/motion_table.h"
#include "anim/paths.h"
#include "places_to_stand.h"
#include "render/bitmap.h"
#include "script/events.h"
#include "script/loader.h"
#include "script/states.h"
#include "shell/shutdown.h"
#include "shell/sound.h"
#include "support/shell_fixture.h"
#include "support/undrawn_view.h"
#include "world/deco_object.h"
#include "world/door_object.h"
#include "world/frame_animation.h"
#include "world/level_reader.h"
#include "world/limits.h"
#include "world/map_object.h"
#include "world/player.h"
#include "world/room.h"
#include "world/sprite2d_object.h"
#include "world/texture_table.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::vector<std::string> FilesEndingIn(const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(DUSK_DEMO_DATA)) {
        if (Lower(entry.path().extension().string()) == extension)
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadText(const std::string& name) {
    std::ifstream in(std::string(DUSK_DEMO_DATA) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return Lower(text.str());
}

// What each script's start builds: rooms, motion rows, paths, and the map objects by id.
struct Expected {
    const char* script;
    int rooms;
    int motionRows;
    int paths;
    std::vector<int> objectIds;
};

// Poses that stand clear in the spring court: looking east and west across the middle of a
// second row of cubes, and back north from the third cube of that row at a ledge along its near
// side.
constexpr Pose FixedPoses[] = {
    {150, 150, 0x4000, 0}, {240, 150, 0xC000, 0}, {50, 150, 0x4000, 0},    {50, 150, 0x4000, 60},
    {250, 110, 0x8000, 0}, {250, 150, 0x8000, 0}, {250, 190, 0x8000, -40}, {230, 130, 0x9000, 30}};

// The view pixels that the world leaves undrawn from the pose.
int UndrawnPixels(const Pose& pose) {
    PlayerX = static_cast<Fixed16>(pose.x * 65536);
    PlayerZ = static_cast<Fixed16>(pose.z * 65536);
    PlayerHeading = pose.heading;
    HorizonOffset = pose.horizon;
    CurrentCube = FindCubeAt(PlayerX, PlayerZ);
    PlayerY = CurrentCube->FloorHeight(PlayerX, PlayerZ) + EyeHeight;
    return UndrawnViewPixels();
}

}  // namespace

class DemoContent : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_EQ(InitApp(nullptr, platform::SW_SHOWNORMAL), 1);
        ASSERT_TRUE(platform::RecordedBoxes().empty()) << BoxTexts()[0];
    }
    // The level reset first: a later start-up in this process takes over no animation objects.
    void TearDown() override {
        ResetLevel();
        ShellTest::TearDown();
    }
};

TEST_F(DemoContent, EveryScriptStartsOnItsOwnLevelWithoutComplaint) {
    const std::vector<Expected> expected = {
        {"demo.scp", 4, 3, 0, {0, 1}},
        {"springrm.scp", 1, 5, 4, {0, 1, 2, 4, 5, 6, 7, 11}},
        {"ferrowrm.scp", 1, 6, 0, {0, 1}},
        {"yard.scp", 4, 6, 0, {0, 1}},
    };
    std::set<std::string> covered;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.script);
        covered.insert(e.script);
        ResetLevel();
        LoadScript(e.script);
        EXPECT_TRUE(platform::RecordedBoxes().empty()) << BoxTexts()[0];
        EXPECT_GT(StateCount, 2);
        EXPECT_EQ(RoomCount, e.rooms);
        EXPECT_EQ(MotionCount, e.motionRows);
        EXPECT_EQ(PathCount, e.paths);
        for (int id : e.objectIds) EXPECT_NE(MapObjectTable[id], nullptr) << "object " << id;
        if (SoundDevice) {
            EXPECT_EQ(SoundFileNames[0].empty(),
                      ReadText(e.script).find("loadsound") == std::string::npos);
        }
        platform::ClearRecordedBoxes();
    }
    // Every script of the folder is one of them.
    for (const std::string& name : FilesEndingIn(".scp")) EXPECT_TRUE(covered.count(name)) << name;
}

// F7 in the robot hall walks the camera in a straight line to hot spot 5, and a camera put
// outside the level ends the game: from every place to stand there the line stays inside.
TEST_F(DemoContent, TheRobotHallsCameraWalkStaysInsideFromEveryPlaceToStand) {
    ResetLevel();
    LoadScript("ferrowrm.scp");
    ASSERT_GE(HotSpotCount, 6);
    const float* corner = HotSpots[5].position;
    int outside = 0;
    for (const Pose& pose : StandingPoses(300, 8.0, 5)) {
        for (int i = 0; i <= 64; ++i) {
            const double x = pose.x + (corner[0] - pose.x) * i / 64.0;
            const double z = pose.z + (corner[2] - pose.z) * i / 64.0;
            if (!OnAFloor(x, z) && ++outside <= 5)
                ADD_FAILURE() << "from (" << pose.x << ", " << pose.z << ") at (" << x << ", " << z
                              << ")";
        }
    }
    EXPECT_EQ(outside, 0);
}

TEST_F(DemoContent, TheSpringCourtsSwapsFindTheirFrameSets) {
    ResetLevel();
    LoadScript("springrm.scp");
    ASSERT_TRUE(platform::RecordedBoxes().empty()) << BoxTexts()[0];
    // The fixed frame sets of the sprite and deco swaps lie inside the court's texture table.
    EXPECT_GE(TextureCount, 204);
    for (int i = 57; i <= 203; ++i) EXPECT_NE(TextureTable[i], nullptr) << i;
}

// Standing anywhere a player can, at least a wall's distance (8 units) from every wall, facing
// any way and tilted within -80..80 lines, the world fills the whole view.
TEST_F(DemoContent, EveryLevelFillsTheWholeViewFromEveryPlaceToStand) {
    for (const std::string& level : FilesEndingIn(".lvl")) {
        SCOPED_TRACE(level);
        ResetLevel();
        ASSERT_EQ(LoadLevel(level.c_str()), 1);
        int failures = 0;
        for (const Pose& pose : StandingPoses(300, 8.0, 22, FixedPoses)) {
            const int undrawn = UndrawnPixels(pose);
            if (undrawn > 0 && ++failures <= 5) {
                ADD_FAILURE() << undrawn << " pixels undrawn from (" << pose.x << ", " << pose.z
                              << ") heading " << pose.heading << " horizon " << pose.horizon;
            }
        }
        EXPECT_EQ(failures, 0);
    }
    HorizonOffset = 0;
}

// Texels a world unit along the horizontal line from a to b over which `texels` are stretched.
double TexelsAUnit(int texels, const FixedVector& a, const FixedVector& b) {
    return texels / std::hypot((b.x - a.x) / 65536.0, (b.z - a.z) / 65536.0);
}

// The fewest texels a world unit across any wall, floor or ceiling of a cube, of the stretched
// ones; a tiled face (and a sloped floor) shows two.
double FewestTexelsAUnit(const Cube& cube) {
    double fewest = 1e9;
    for (int f = 0; f < CubeFaces; ++f) {
        const Bitmap* bitmap = TextureAt(cube.texture[f]);
        if (!bitmap || (cube.faceFlags[f] & 0x08) || (f == FloorSlot && cube.floorSloped)) continue;
        fewest = std::min(fewest, TexelsAUnit(bitmap->width, cube.texU[f], cube.texV[f]));
        if (f >= CubeSides)
            fewest = std::min(fewest, TexelsAUnit(bitmap->height, cube.texU[f], cube.texW[f]));
    }
    return fewest;
}

// The ids of the objects that a shipped script hands to the fixed frame sets with `command`
// (SwapDeco or SwapTexture): the first number after it.
std::set<int> SwappedIds(const std::string& command) {
    std::set<int> ids;
    for (const std::string& script : FilesEndingIn(".scp")) {
        const std::string text = ReadText(script);
        for (size_t at = text.find(Lower(command) + "("); at != std::string::npos;
             at = text.find(Lower(command) + "(", at + 1))
            ids.insert(std::atoi(text.c_str() + at + command.size() + 1));
    }
    return ids;
}

// The fewest texels a world unit over any frame that a decoration or a sprite can show: its own,
// and those of the fixed swap sets when it is swapped (by a script, or the lantern, sprite 4, by
// a click on object 11), each stretched once over the decoration's panel or the sprite's
// billboard.
double FewestTexelsAUnit(const MapObject& object) {
    const bool deco = object.type == DecoType;
    const FrameAnimation& animation = deco ? static_cast<const DecoObject&>(object).animation
                                           : static_cast<const Sprite2DObject&>(object).animation;
    std::vector<int> frames(animation.textures, animation.textures + animation.count);
    std::set<int> swapped = SwappedIds(deco ? "SwapDeco" : "SwapTexture");
    if (!deco && MapObjectTable[11]) swapped.insert(4);
    if (swapped.count(object.id))
        for (const AnimationSet& set : deco ? DecoSwapSets : SpriteSwapSets)
            for (int i = 0; i < set.frames; ++i) frames.push_back(set.first + i);
    double across = 0, up = 0;
    if (deco) {
        const auto& corners = static_cast<const DecoObject&>(object).corners;
        across = std::hypot((corners[1].x - corners[0].x) / 65536.0,
                            (corners[1].z - corners[0].z) / 65536.0);
        up = std::fabs((corners[2].y - corners[1].y) / 65536.0);
    } else {
        const auto& sprite = static_cast<const Sprite2DObject&>(object);
        across = sprite.width, up = sprite.height;
    }
    double fewest = 1e9;
    for (int frame : frames) {
        const Bitmap* bitmap = TextureAt(frame);
        if (!bitmap) continue;
        fewest = std::min({fewest, bitmap->width / across, bitmap->height / up});
    }
    return fewest;
}

// A player keeps 8 units from walls and door leaves, where the view (480 pixels at 480 pixels a
// unit of depth) spans 8 units: every wall, floor, ceiling and door leaf of the demo, and every
// decoration and sprite, whatever frame it shows, has at least two texels a unit, 16 across the
// view, so that it still looks like brick, stone, wood, tile or its own picture there.
TEST_F(DemoContent,
       EverySurfaceDecorationAndSpriteShowsAtLeastSixteenTexelsAcrossTheViewFromClose) {
    int objects = 0;
    for (const std::string& level : FilesEndingIn(".lvl")) {
        SCOPED_TRACE(level);
        ResetLevel();
        ASSERT_EQ(LoadLevel(level.c_str()), 1);
        for (int i = 0; i < CubeCount; ++i) {
            EXPECT_GE(FewestTexelsAUnit(*Cubes[i]), 2.0) << "cube " << i;
            for (ObjectListNode* node = Cubes[i]->objects; node; node = node->next) {
                const MapObject& object = *node->object;
                if (object.type == DecoType || object.type == Sprite2DType) {
                    ++objects;
                    EXPECT_GE(FewestTexelsAUnit(object), 2.0) << "object " << object.id;
                }
                if (object.type != DoorType) continue;
                const Cube& leaf = *static_cast<const DoorObject&>(object).leaf;
                for (int k = 0; k < CubeSides; ++k) {
                    const Bitmap* bitmap = TextureAt(leaf.texture[k]);
                    if (bitmap && !leaf.Degenerate(k)) {
                        EXPECT_GE(TexelsAUnit(bitmap->width, leaf.Bottom(k), leaf.Bottom(k + 1)),
                                  2.0)
                            << "door " << object.id << " side " << k;
                    }
                }
            }
        }
    }
    EXPECT_GT(objects, 0);
}

TEST(DemoFiles, EveryContentFileIsNamedByAScriptOrALevel) {
    std::string named;
    for (const char* extension : {".scp", ".lvl", ".cfg"})
        for (const std::string& name : FilesEndingIn(extension)) named += ReadText(name);
    for (const char* extension : {".lvl", ".cub", ".mot", ".ani", ".pth", ".cfg", ".map", ".wav"})
        for (const std::string& name : FilesEndingIn(extension))
            EXPECT_NE(named.find(Lower(name)), std::string::npos) << name << " is named nowhere";
}
