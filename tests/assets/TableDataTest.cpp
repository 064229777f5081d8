// The shipped world tables, read as the game reads them (decoded from the bundle, split by the
// game's own table code) and checked for what a run needs: the planet layers and stage ids,
// every inner stage's backdrop, the four obstacle types, and the pictures they all name.
#include <cmath>
#include <map>
#include <set>

#include "src/data/Base64Enc.h"
#include "src/data/DataReader.h"
#include "tests/assets/BundleSupport.h"
#include "tests/assets/TableTestSupport.h"

using namespace table_test;
using platform::FrameCache;

namespace {

// Checks the shipped world tables as chains of references that must not break. One test verifies
// the encoding of the four files; the rest go through three readers, which decode a table on each
// call and pass over unusable rows without failing. Planet types lead to stage ids, stage ids to a
// floor and rings, and layer, ring and obstacle names to frames. Frame widths come from the shared
// frame cache, so a test loads the sheet first; floors are looked up in the manifest instead.
const char* const kTables[] = {"outerplanet_enc.txt", "innerplanet_enc.txt", "block_elements_enc.txt",
                               "UI_swarmgauge_enc.txt"};

const int kLargePlanets[] = {10000, 10001, 10002, 10003, 10004};
constexpr int kSmallPlanet = 20000;
constexpr int kBonusPlanet = 10001;

struct t_layer {
    std::string frame;
    float speed = 0;
    int factor = 0;
};

// What the outer-planet reader keeps: layers by planet type, and the stage each type leads to.
struct t_outer {
    std::map<int, std::vector<t_layer>> layers;
    std::map<int, int> stages;
};

t_outer readOuterPlanets() {
    t_outer out;
    for (const Row& f : shippedRows("outerplanet_enc.txt")) {
        if (f.size() < 3) continue;
        const int type = asInt(f[0]);
        // Two kinds of row share the table. A second field that passes isString makes the row a
        // stage id, where a later row for the same type replaces an earlier one. Any other row is
        // a layer if it has five fields; the fifth is required but not read.
        if (CSV::DataReader::isString(f[1])) {
            out.stages[type] = asInt(f[2]);
        } else if (f.size() >= 5) {
            // Layers keep file order, and the size test measures the first one against the sphere.
            out.layers[type].push_back({f[1], asFloat(f[2]), asInt(f[3])});
        }
    }
    return out;
}

struct t_innerLayer {
    std::string name;
    float speed = 0, factor = 0, scale = 0, opacity = 0;
    std::vector<std::string> frames;  // a ring's name and extra names
};

std::map<int, std::vector<t_innerLayer>> readInnerPlanets() {
    std::map<int, std::vector<t_innerLayer>> stages;
    for (const Row& f : shippedRows("innerplanet_enc.txt")) {
        if (f.size() < 6) continue;
        // The ring's own name goes in as the first frame, so a check over the frames covers it
        // too. A row of 8 fields gives three frames: fields 1, 6 and 7.
        t_innerLayer layer{f[1], asFloat(f[2]), asFloat(f[3]), asFloat(f[4]), asFloat(f[5]), {f[1]}};
        for (size_t k = 6; k < f.size(); ++k) layer.frames.push_back(f[k]);
        // Order matters: the first row of a stage is taken as its floor and the rest as rings.
        stages[asInt(f[0])].push_back(layer);
    }
    return stages;
}

// One obstacle definition as the block reader builds it.
struct t_block {
    int type = 0;
    float animationSpeed = 1;
    bool speedGiven = false;
    std::vector<std::string> frames;
    std::vector<Row> properties;
    std::string filter;
};

std::map<int, t_block> readFirstBlockOfEachType() {
    static const std::set<std::string> kKeywords = {"bounce",       "grav",           "gravtimer",
                                                    "killer",       "speed",          "timelength",
                                                    "powerup_type", "rotation_speed", "scaling_speed"};
    std::vector<t_block> all;
    t_block* current = nullptr;
    for (const Row& f : shippedRows("block_elements_enc.txt")) {
        if (kKeywords.count(f[0])) {
            if (current) current->properties.push_back(f);
        } else if (f[0] == "FILTER") {
            if (current && f.size() > 1) current->filter = f[1];
        } else {
            t_block b;
            b.type = f.size() > 1 ? asInt(f[1]) : 0;
            for (size_t k = 2; k < f.size(); ++k) {
                // A float anywhere after the type sets the speed, the last one winning; every
                // other field is taken as a frame name.
                if (isFloat(f[k])) {
                    b.animationSpeed = asFloat(f[k]);
                    b.speedGiven = true;
                } else {
                    b.frames.push_back(f[k]);
                }
            }
            all.push_back(b);
            // push_back may move the vector's elements, so the old pointer must not be used again;
            // null also makes the loop settle on the first match. For types 10000, 10001, 10000
            // the third definition leads back to the first, which receives the property and filter
            // lines that follow, while the third keeps only its own frames and speed.
            current = nullptr;
            for (t_block& candidate : all)  // later definitions of a type feed the first one
                if (!current && candidate.type == b.type) current = &candidate;
        }
    }
    std::map<int, t_block> first;
    // emplace ignores a type already present, so the entry that gathered the properties is the one
    // returned.
    for (const t_block& b : all) first.emplace(b.type, b);
    return first;
}

}  // namespace

TEST_F(BundleTest, EveryTableShipsAsOneScrambledLineThatDecodesToTableText) {
    std::set<std::string> listed;
    for (const auto& f : manifest().files())
        if (f.kind == assetgen::KIND::TABLE) listed.insert(f.path);
    for (const char* name : kTables) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(listed.count(name)) << "not in the manifest as a table";
        std::string raw = readBundleFile(name);
        ASSERT_FALSE(raw.empty());
        // One trailing newline is allowed; a carriage return or a second newline stays and fails
        // the byte check.
        if (raw.back() == '\n') raw.pop_back();
        // Decoding stops at the first byte outside the alphabet, so the whole table must be one run.
        for (size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            const bool alphabet = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
            // Padding may stand only in the last two places: in 8 bytes, at index 6 or 7.
            ASSERT_TRUE(alphabet || (c == '=' && i + 2 >= raw.size())) << "byte " << i << " is " << int(c);
        }
        const std::string text = Base64Enc::decode(raw);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(text.find('\0'), std::string::npos);
        // Encoding must give back the very same bytes, so a table scrambled another way fails even
        // if it decodes to some text.
        EXPECT_EQ(Base64Enc::encode(text), raw) << "not scrambled with the game's key";
        EXPECT_FALSE(shippedRows(name).empty()) << "the game's reader gets no row";
    }
}

TEST_F(BundleTest, OuterPlanetsHaveLayersAndDistinctStagesStartingWithTheFirstPlanet) {
    const t_outer outer = readOuterPlanets();
    ASSERT_TRUE(outer.stages.count(10000));
    EXPECT_EQ(outer.stages.at(10000), 50000) << "a new run starts on planet 10000 in stage 50000";
    std::set<int> ids;
    for (int type : kLargePlanets) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(outer.stages.count(type)) << "no stage: the zone change would find an empty backdrop";
        EXPECT_TRUE(ids.insert(outer.stages.at(type)).second)
            << "stage id shared: checkpoints would map back wrongly";
        EXPECT_TRUE(outer.layers.count(type));
    }
    EXPECT_TRUE(outer.layers.count(kSmallPlanet));
}

TEST_F(BundleTest, PlanetLayersAreOnTheOuterPlanetsSheetAtTheSpheresSizes) {
    ASSERT_TRUE(FrameCache::instance().addSpriteFramesWithFile("outerplanets.plist"));
    for (const auto& [type, layers] : readOuterPlanets().layers) {
        SCOPED_TRACE(type);
        ASSERT_FALSE(layers.empty());
        // Later layers sit at (75, 75) or (8, 8): the middle of a 150 or 16 point sphere.
        EXPECT_EQ(frameWidth(layers[0].frame), type == kSmallPlanet ? 16 : 150) << layers[0].frame;
        for (const t_layer& layer : layers) {
            EXPECT_GT(frameWidth(layer.frame), 0) << layer.frame << " is not on outerplanets";
            // The product is in degrees per second. 0.5 * 4 = 2 gives 720 degrees over the 360 s
            // clock, two full turns; 0.5 * 3 = 1.5 gives 540, and the layer would jump by half a
            // turn.
            EXPECT_TRUE(isWholeDegrees(layer.speed * layer.factor))
                << layer.frame << " jumps at the clock wrap";
        }
    }
}

TEST_F(BundleTest, EveryStageHasAFloorCoveringTheStageAndRingsOnTheGameSheet) {
    ASSERT_TRUE(FrameCache::instance().addSpriteFramesWithFile("normalBlend01.plist"));
    const auto stages = readInnerPlanets();
    const t_outer outer = readOuterPlanets();
    for (const auto& [type, stage] : outer.stages) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(stages.count(stage)) << "planet " << type << " leads to a stage without a backdrop";
        const auto& layers = stages.at(stage);
        const t_innerLayer& floor = layers[0];
        // A tablet draws the world twice as large and asks a ".pvr" floor for its "-hd.pvr" twin.
        const size_t pvr = floor.name.find(".pvr");
        ASSERT_NE(pvr, std::string::npos) << "a tablet would draw this floor at half the stage's size";
        const assetgen::t_pictureEntry picture = manifest().picture(floor.name);
        ASSERT_FALSE(picture.path.empty()) << floor.name << " is not a picture of the bundle";
        // Just the four characters of .pvr are replaced, so anything after them stays: a.pvr.png
        // becomes a-hd.pvr.png.
        const std::string hdName = std::string(floor.name).replace(pvr, 4, "-hd.pvr");
        const assetgen::t_pictureEntry hd = manifest().picture(hdName);
        ASSERT_FALSE(hd.path.empty()) << hdName << " is not a picture of the bundle";
        EXPECT_EQ(hd.width, 2 * picture.width) << hdName;
        // The scaled width must span the stage from edge to edge, 2 * 1320 = 2640: a picture 1024
        // wide needs a scale of about 2.58.
        EXPECT_GE(picture.width * floor.scale, 2 * 1320) << "the floor does not reach the stage edge";
        ASSERT_GE(layers.size(), 2u) << "no ring";
        for (size_t i = 1; i < layers.size(); ++i) {
            const t_innerLayer& ring = layers[i];
            for (const std::string& frame : ring.frames)
                EXPECT_GT(frameWidth(frame), 0) << frame << " is not on normalBlend01";
            EXPECT_GT(ring.opacity, 0.0f);
            EXPECT_LE(ring.opacity, 1.0f);
            EXPECT_TRUE(isWholeDegrees(ring.speed * ring.factor)) << ring.name << " jumps at the clock wrap";
            // The bonus planet shows its rings only by turning them once the jump is allowed.
            if (type == kBonusPlanet) {
                // The whole-degree check accepts 0, so a ring that stands still has to be caught
                // here.
                EXPECT_NE(ring.speed, 0.0f) << ring.name << " would never show";
            }
        }
    }
}

TEST_F(BundleTest, FourObstacleTypesAnimateWithNumericPropertiesAndFitTheirStages) {
    ASSERT_TRUE(FrameCache::instance().addSpriteFramesWithFile("normalBlend01.plist"));
    const auto blocks = readFirstBlockOfEachType();
    for (int type = 10000; type <= 10003; ++type) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(blocks.count(type)) << "the level table places this type";
        const t_block& b = blocks.at(type);
        // A single frame would make that divisor 0, so two is the least that works.
        ASSERT_GE(b.frames.size(), 2u) << "the start frame is drawn modulo frames - 1";
        // The default speed of 1 would pass the check for more than 0, so the flag tells a given
        // speed from a missing one.
        EXPECT_TRUE(b.speedGiven) << "no float field: the animation crawls at 1 unit a second";
        EXPECT_GT(b.animationSpeed, 0.0f);
        for (const std::string& frame : b.frames) EXPECT_GT(frameWidth(frame), 0) << frame;
        if (!b.filter.empty()) {
            EXPECT_GT(frameWidth(b.filter), 0) << b.filter;
        }
        // The radius is half the first frame's width; 54 obstacles stop fitting a stage beyond 100.
        EXPECT_LE(frameWidth(b.frames[0]), 100.0f) << b.frames[0];
        const assetgen::t_frameEntry hd = frameOf("normalBlend01-hd.plist", b.frames[0]);
        ASSERT_FALSE(hd.name.empty());
        // The same limit as for the phone frame: 100 / 2 and 200 / 4 both give a radius of 50.
        EXPECT_LE(hd.w, 200) << "the -hd radius is a quarter of the width";
        for (const Row& p : b.properties) {
            ASSERT_GE(p.size(), 2u) << p[0];
            const CSV::CSVDATA_TYPE t = CSV::checkCSVStringType(p[1]);
            EXPECT_TRUE(t == CSV::CSV_TYPE_INT || t == CSV::CSV_TYPE_FLOAT || t == CSV::CSV_TYPE_BOOL)
                << p[0] << " " << p[1] << ": the obstacle would not be created";
            if (p[0] != "rotation_speed") continue;
            // Each value is tested, scaled by 100: 0.25 gives 25 and passes, 0.125 gives 12.5 and
            // fails.
            for (size_t k = 1; k < p.size(); ++k)
                EXPECT_TRUE(isWholeDegrees(asFloat(p[k]) * 100)) << "turns by a fraction per cycle";
        }
    }
}
