/*
 * Checks the reader and writer of data tables against real files in a folder of the test's own.
 * The fixture points the shared FileUtils at a bundle folder for assets and a save folder for
 * written files, and puts the asset root back afterwards. Tests write rows or raw bytes, load them
 * by name or path, and compare what reached extrapolateData with what the reader kept in m_rows.
 * The closing tests need no files and call the static helpers directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "src/data/Base64Enc.h"
#include "src/data/DataReader.h"
#include "src/data/DataWriter.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// A reader that records what extrapolateData received.
class RecordingReader : public CSV::DataReader {
public:
    // Called once per delivered line, so m_seen holds the rows in file order whether or not
    // m_keepRows is set.
    void extrapolateData(std::vector<std::string>& fields) override { m_seen.push_back(fields); }
    Rows m_seen;
};

// A container with several bases, as the profile is: the user pointer must still reach the
// reader part.
class TwoBases : public CSV::DataWriter, public RecordingReader {};

class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the running test's name, so tests of this fixture don't find each
        // other's files.
        m_dir = fs::path(MORVALIND_BINARY_DIR) / "test-data-files" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A run that stopped before TearDown may have left files here, and the append and
        // missing-file tests need a fresh start.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "bundle");
        fs::create_directories(m_dir / "save");
        auto& files = platform::FileUtils::instance();
        // Must be read before the new root is set. FileUtils is shared by the whole process, so
        // TearDown needs the old value to give back.
        m_oldAssetRoot = files.getAssetRoot();
        files.setAssetRoot((m_dir / "bundle").string());
        files.setWritablePath((m_dir / "save").string());
    }
    void TearDown() override {
        platform::FileUtils::instance().setAssetRoot(m_oldAssetRoot);
        fs::remove_all(m_dir);
    }
    void writeAsset(const std::string& name, const std::string& bytes) {
        // Binary mode keeps carriage returns, line feeds and zero bytes exactly as the test wrote
        // them.
        std::ofstream out(m_dir / "bundle" / name, std::ios::binary);
        out << bytes;
    }
    // Reads the raw bytes without skipping white space. A file that can't be opened gives an empty
    // string, the same as an empty file.
    std::string readSave(const std::string& name) {
        std::ifstream in(m_dir / "save" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_dir;
    std::string m_oldAssetRoot;
};

TEST_F(DataFilesTest, WriterJoinsRowsExactly) {
    CSV::DataWriter writer;
    writer.m_encrypted = false;
    EXPECT_EQ(writer.getData_toString({{"a", "1"}, {"b", "2"}}), "a,1\nb,2\n");
    // Each row ends in a line feed, even an empty one. Quotes are written as they are, and an
    // empty last field leaves a trailing comma.
    EXPECT_EQ(writer.getData_toString({{"a"}, {}, {"x y", "\"q\"", ""}}), "a\n\nx y,\"q\",\n");
    EXPECT_EQ(writer.getData_toString({}), "");

    writer.m_encrypted = true;
    // The same 8 bytes as in the plain case above become 12 characters, the last of them padding.
    EXPECT_EQ(writer.getData_toString({{"a", "1"}, {"b", "2"}}), "ZkSdwPk3Mgo=");
}

TEST_F(DataFilesTest, WriteDataOverwritesOrAppendsInTheWritableFolder) {
    CSV::DataWriter writer;
    writer.m_encrypted = false;
    ASSERT_TRUE(writer.writeData("t.txt", {{"a", "1"}, {"b", "2"}}, CSV::DataWriter::WRITE_OVERWRITE));
    EXPECT_EQ(readSave("t.txt"), "a,1\nb,2\n");
    // Appending starts right after the last line feed, so the new row stands on its own line.
    ASSERT_TRUE(writer.writeData("t.txt", {{"c"}}, CSV::DataWriter::WRITE_APPEND));
    EXPECT_EQ(readSave("t.txt"), "a,1\nb,2\nc\n");
    ASSERT_TRUE(writer.writeData("t.txt", {{"d"}}, CSV::DataWriter::WRITE_OVERWRITE));
    EXPECT_EQ(readSave("t.txt"), "d\n");
}

TEST_F(DataFilesTest, WriteDataFailsWhenTheFileCannotBeOpened) {
    CSV::DataWriter writer;
    fs::create_directories(m_dir / "save" / "taken");  // a folder where the file should go
    EXPECT_FALSE(writer.writeData("taken", {{"a"}}, CSV::DataWriter::WRITE_OVERWRITE));
    EXPECT_FALSE(writer.writeData("taken", {{"a"}}, CSV::DataWriter::WRITE_APPEND));
    // The writer doesn't create parent folders, so a path through one that isn't there fails too.
    EXPECT_FALSE(writer.writeData("no/such/folder/t.txt", {{"a"}}, CSV::DataWriter::WRITE_OVERWRITE));
}

TEST_F(DataFilesTest, ScrambledSaveReadsBackThroughTheReader) {
    TwoBases container;
    container.m_keepRows = true;
    const Rows rows = {{"version", "2"}, {"user_game_mode", "1"}, {"name", "a b"}};
    ASSERT_TRUE(container.writeData("save.dat", rows, CSV::DataWriter::WRITE_OVERWRITE));
    // The scrambling flag was never set here, so this also shows that a writer scrambles by
    // default.
    EXPECT_EQ(readSave("save.dat"), Base64Enc::encode("version,2\nuser_game_mode,1\nname,a b\n"));

    // Both bases have a member of this name, so the reader's must be named with its class;
    // unqualified access would be ambiguous.
    container.CSV::DataReader::m_encrypted = true;
    // A full path into the save folder is opened as it stands, while the other tests give bare
    // names that are looked up in the bundle.
    container.loadFile(platform::FileUtils::instance().getWritablePath() + "save.dat");
    EXPECT_EQ(container.m_seen, rows);
    EXPECT_EQ(container.m_rows, rows);
}

TEST_F(DataFilesTest, AssetNamesResolveInTheBundleAndRowsAreKeptOnlyWhenAsked) {
    writeAsset("table_enc.txt", Base64Enc::encode("# head\n1, 2\n\nx\n"));
    RecordingReader reader;
    reader.loadFile("table_enc.txt");
    EXPECT_EQ(reader.m_seen, Rows({{"1", "2"}, {"x"}}));
    // The rows reached extrapolateData but weren't stored: keeping them is a separate choice that
    // is off by default.
    EXPECT_TRUE(reader.m_rows.empty());

    RecordingReader keeper;
    keeper.m_keepRows = true;
    keeper.loadFile("table_enc.txt");
    EXPECT_EQ(keeper.m_rows, Rows({{"1", "2"}, {"x"}}));
}

TEST_F(DataFilesTest, FileContentEndsAtItsFirstNul) {
    writeAsset("nul.txt", std::string("a,1\n\0b,2\n", 9));
    // The length of 9 carries the zero byte and the second row into the file, so it is the reading
    // that must end at the zero.
    RecordingReader reader;
    reader.m_encrypted = false;
    reader.loadFile("nul.txt");
    EXPECT_EQ(reader.m_seen, Rows({{"a", "1"}}));

    const std::string scrambled = Base64Enc::encode("a,1\n");
    writeAsset("nul_enc.txt", scrambled + std::string(1, '\0') + "garbage,here");
    RecordingReader scrambledReader;
    scrambledReader.loadFile("nul_enc.txt");
    EXPECT_EQ(scrambledReader.m_seen, Rows({{"a", "1"}}));
}

TEST_F(DataFilesTest, ACutTableDeliversTheLinesBeforeTheCutAndSaysSo) {
    const std::string good = Base64Enc::encode("speed,120\nsize,3\n");
    // The 17 bytes make 24 characters, and dropping 3 leaves 21: five whole groups, or 15 bytes,
    // and one stray character. Those bytes end in "size,", an unfinished line that must not arrive
    // as a row with the field "size".
    writeAsset("cut_enc.txt", good.substr(0, good.size() - 3));
    RecordingReader reader;
    ::testing::internal::CaptureStdout();
    reader.loadFile("cut_enc.txt");
    // Ends the capture as well as fetching the text, so it comes before the checks, whose own
    // output would otherwise be swallowed.
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(reader.m_seen, Rows({{"speed", "120"}}));
    const std::string line =
        "damaged table, read up to the damage :: " + (m_dir / "bundle" / "cut_enc.txt").string();
    // The message must carry the resolved path, not the bare name given to loadFile. Searching for
    // it allows other output around it.
    EXPECT_NE(log.find(line), std::string::npos) << log;
}

TEST_F(DataFilesTest, BadFilesReadAsNoLines) {
    writeAsset("empty_enc.txt", "");
    // Plain text read as scrambled: decoding stops at the comma, the sixth character, long before
    // a line could be complete.
    writeAsset("plain_enc.txt", "speed,120\nsize,3\n");
    writeAsset("binary_enc.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    for (const char* name :
         {"missing_enc.txt", "empty_enc.txt", "plain_enc.txt", "binary_enc.txt", "../escape_enc.txt", ""}) {
        RecordingReader reader;
        // Rows are kept so that both records are shown to stay empty.
        reader.m_keepRows = true;
        reader.loadFile(name);
        EXPECT_TRUE(reader.m_seen.empty()) << name;
        EXPECT_TRUE(reader.m_rows.empty()) << name;
    }
}

TEST(DataReader, StringAndBooleanHelpers) {
    // Empty text counts as a string.
    EXPECT_TRUE(CSV::DataReader::isString(""));
    EXPECT_TRUE(CSV::DataReader::isString("Key = Value"));
    EXPECT_FALSE(CSV::DataReader::isString("key_1"));
    EXPECT_FALSE(CSV::DataReader::isString("a.b"));

    // The match is case-sensitive and looks for "true" anywhere in the field, so "TRUE" and
    // "isTrue" fail while "true1" and "untrue" pass.
    const std::vector<std::string> fields = {"TRUE", "isTrue", "true1", "untrue", "false"};
    const bool expected[] = {false, false, true, true, false};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(CSV::DataReader::getBoolean(fields, i), expected[i]) << i;
    // An index past the end or below zero answers false instead of reading outside the vector.
    EXPECT_FALSE(CSV::DataReader::getBoolean(fields, 5));
    EXPECT_FALSE(CSV::DataReader::getBoolean(fields, -1));
}

TEST(DataReader, ParseLineStopsNowhereAndFeedsTheReader) {
    RecordingReader reader;
    reader.m_keepRows = true;
    CSV::t_csvdata data;
    data.fields = {"k", "v"};
    data.fieldCount = 2;
    // The pointer is turned into a DataReader before it becomes a void pointer, because it may
    // only be turned back into the type it came from. In a class with several bases the reader
    // part can lie at another address than the object.
    EXPECT_TRUE(CSV::DataReader::parseLine(&data, 0, static_cast<CSV::DataReader*>(&reader)));
    EXPECT_EQ(reader.m_rows, Rows({{"k", "v"}}));
    EXPECT_EQ(reader.m_seen, Rows({{"k", "v"}}));
    // Without a reader the answer is false, which as a callback's answer stops the parse.
    EXPECT_FALSE(CSV::DataReader::parseLine(&data, 0, nullptr));
}

}  // namespace
