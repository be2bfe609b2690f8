/*
 * Checks the help build for the plug-ins. The GIF writer is tested against the independent
 * decoder, and the compiled help files against their staged inputs and their links. Aqualume's
 * single page is checked with the pictures beside it, and each plug-in's help resources against
 * the generated files. Two builds must give the same bytes, and render descriptions must set
 * parameter slots correctly. Tool paths and directories come from build-time macros, and scratch
 * folders under the system temp directory are removed after use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "chm_pin.h"
#include "corvane/aqualume/aqualume_params.h"
#include "corvane/platform/resources.h"
#include "corvane/presets/control_values.h"
#include "corvane/presets/preset_names.h"
#include "gif_decoder.h"
#include "gif_writer.h"
#include "help_project.h"
#include "html_scan.h"
#include "picture_files.h"
#include "render_request.h"

namespace {

namespace fs = std::filesystem;
using helpdocs::Bytes;
using corvane::hostapp::Image;

// One compiled help file: its name inside helpDir, the staged inputs it was compiled from, and the
// sources folder holding contents.txt.
struct CompiledHelp {
  const char* name;
  const char* resource;  // CRESTMARK.CHM
  const char* helpDir;
  const char* stageDir;
  const char* sources;
};

const CompiledHelp kCompiled[] = {
    {"Crestmark", "CRESTMARK.CHM", CRESTMARK_HELP_DIR, CRESTMARK_STAGE_DIR, CRESTMARK_SOURCES},
    {"Tessaform", "TESSAFORM.CHM", TESSAFORM_HELP_DIR, TESSAFORM_STAGE_DIR, TESSAFORM_SOURCES},
};

// The process id keeps concurrent runs apart, and removing the folder first drops anything left
// from an earlier run.
fs::path TempFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("corvane-help-test-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Returns std::system's raw status; callers treat 0 as success.
int Shell(const std::string& command) { return std::system(command.c_str()); }

// Takes only regular files directly inside dir, keyed by bare file name.
std::map<std::string, Bytes> FilesIn(const fs::path& dir) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = helpdocs::ReadBytes(entry.path().string());
  return files;
}

// Each pixel picks one of colours indices from a fixed-seed generator; the blue byte 255−c differs
// for every c, so the picture holds at most colours distinct triples.
Image Pattern(int width, int height, int colours) {
  Image image;
  image.width = width;
  image.height = height;
  image.channels = 3;
  std::uint32_t state = 12345;
  for (int i = 0; i < width * height; ++i) {
    state = state * 214013 + 2531011;
    const int c = static_cast<int>((state >> 16) % static_cast<std::uint32_t>(colours));
    image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(c * 37), static_cast<std::uint8_t>(c * 11),
                                             static_cast<std::uint8_t>(255 - c)});
  }
  return image;
}

// The LZW stream must survive a full table (4096 codes and a clear) and the
// code width changes at every power of two.
TEST(GifWriter, LzwStreamsDecodeToTheirIndices) {
  struct Case {
    int count, alphabet, minCodeSize;
  } cases[] = {{1, 2, 2}, {2, 4, 2}, {300, 4, 2}, {20000, 16, 4}, {70000, 256, 8}, {5000, 1, 2}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> indices;
    std::uint32_t state = static_cast<std::uint32_t>(c.count);
    for (int i = 0; i < c.count; ++i) {
      state = state * 214013 + 2531011;
      // Runs of repeats and noise, so that both long and short strings occur.
      indices.push_back(static_cast<std::uint8_t>((i / 7 % 3 == 0 ? (state >> 16) : (i / 50)) %
                                                  static_cast<std::uint32_t>(c.alphabet)));
    }
    EXPECT_EQ(helpdocs_test::LzwDecode(helpdocs::LzwEncode(indices, c.minCodeSize), c.minCodeSize), indices)
        << c.count << " indices of " << c.alphabet;
  }
}

TEST(GifWriter, PicturesOfFewColoursAreKeptExactly) {
  // Up to 256 colours fit in one table, so the round trip must be exact.
  for (int colours : {1, 2, 5, 200, 256}) {
    const Image image = Pattern(67, 41, colours);
    const auto gif = helpdocs_test::DecodeGif(helpdocs::GifFile(image));
    EXPECT_EQ(gif.width, 67);
    EXPECT_EQ(gif.height, 41);
    EXPECT_EQ(gif.rgb, image.pixels) << colours << " colours";
  }
}

TEST(GifWriter, ManyColoursAreReducedToOneTableAndStayClose) {
  Image image;
  image.width = 64;
  image.height = 64;
  image.channels = 3;
  // Red and green step by 4 across 64 columns and 64 rows, giving 4096 colours, more than one
  // table holds.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                                               static_cast<std::uint8_t>((x + y) * 2)});
  const auto gif = helpdocs_test::DecodeGif(helpdocs::GifFile(image));
  ASSERT_EQ(gif.rgb.size(), image.pixels.size());
  long error = 0;
  for (std::size_t i = 0; i < gif.rgb.size(); ++i) error += std::abs(gif.rgb[i] - image.pixels[i]);
  // The mean absolute error per channel byte must stay under 6; encoding twice must give the same
  // file.
  EXPECT_LT(static_cast<double>(error) / static_cast<double>(gif.rgb.size()), 6.0);
  EXPECT_EQ(helpdocs::GifFile(image), helpdocs::GifFile(image));
}

// The compiled help holds every staged page, picture, contents and index, and
// chmcmd's time stamps are pinned.
TEST(CompiledHelp, DirectoryListsEveryStagedFile) {
  for (const CompiledHelp& help : kCompiled) {
    SCOPED_TRACE(help.name);
    Bytes chm = helpdocs::ReadBytes(std::string(help.helpDir) + "/" + help.resource);
    std::set<std::string> names;
    for (const auto& entry : helpdocs::ReadChmDirectory(chm)) names.insert(entry.name);
    const auto project = helpdocs::ParseHelpProject(helpdocs::ReadText(std::string(help.sources) + "/contents.txt"));
    // Every topic in contents.txt must appear in the directory under a leading slash.
    for (const auto& topic : project.topics) EXPECT_TRUE(names.count("/" + topic.file)) << topic.file;
    for (const auto& [file, bytes] : FilesIn(help.stageDir)) {
      const std::string ext = fs::path(file).extension().string();
      // The project file and the compiled file are not stored inside the compiled help.
      if (ext == ".hhp" || ext == ".chm") continue;
      EXPECT_TRUE(names.count("/" + file)) << file;
    }
    // The header bytes at 0x10 to 0x13 are zero, and pinning to 0 again reports 2 and leaves the
    // file unchanged, so the built file already carries pinned stamps.
    EXPECT_EQ(chm[0x10] | chm[0x11] | chm[0x12] | chm[0x13], 0);
    const Bytes before = chm;
    EXPECT_EQ(helpdocs::PinChmTimestamps(chm, 0), 2);
    EXPECT_EQ(chm, before);
  }
}

TEST(CompiledHelp, DecompilesToTheStagedFilesAndEveryLinkResolves) {
  // Skips when the configured extractor path is empty or holds NOTFOUND.
  if (std::string(CHMLS).empty() || std::string(CHMLS).find("NOTFOUND") != std::string::npos)
    GTEST_SKIP() << "chmls (fp-utils) is not installed";
  for (const CompiledHelp& help : kCompiled) {
    SCOPED_TRACE(help.name);
    const fs::path out = TempFolder(help.name);
    // Extracts every stored file into the scratch folder; the paths are single-quoted for the
    // shell.
    ASSERT_EQ(Shell(std::string("'") + CHMLS + "' extractall '" + help.helpDir + "/" + help.resource + "' '" +
                  out.string() + "' > /dev/null"),
              0);
    const auto extracted = FilesIn(out);
    for (const auto& [file, bytes] : FilesIn(help.stageDir)) {
      const std::string ext = fs::path(file).extension().string();
      if (ext == ".hhp" || ext == ".chm") continue;
      ASSERT_TRUE(extracted.count(file)) << file;
      // Each staged file must come back byte for byte.
      EXPECT_EQ(extracted.at(file), bytes) << file;
    }
    for (const auto& [file, bytes] : extracted) {
      if (fs::path(file).extension() != ".htm") continue;
      const std::string html(bytes.begin(), bytes.end());
      for (const auto& tag : helpdocs::ScanTags(html)) {
        for (const char* attribute : {"href", "src"}) {
          const std::string* value = tag.Find(attribute);
          // Links that start with http point outside and are skipped.
          if (value == nullptr || value->rfind("http", 0) == 0) continue;
          const std::size_t hash = value->find('#');
          // A value that starts with # names the current page; a value with no # is taken whole as
          // the target file.
          const std::string target = hash == 0 ? file : value->substr(0, hash);
          ASSERT_TRUE(extracted.count(target)) << file << " -> " << *value;
          if (hash == std::string::npos) continue;
          const auto& page = extracted.at(target);
          const auto ids = helpdocs::Anchors(std::string(page.begin(), page.end()));
          // The part after # must be one of the target page's anchors.
          EXPECT_NE(std::find(ids.begin(), ids.end(), value->substr(hash + 1)), ids.end()) << file << " -> " << *value;
        }
      }
    }
    fs::remove_all(out);
  }
}

// Aqualume's page: pictures inside it, except the files written beside it
// under the names the page uses.
TEST(PageHelp, AqualumePicturesAndLinksResolve) {
  const std::string page = helpdocs::ReadText(std::string(AQUALUME_HELP_DIR) + "/AQUALUME.HTM");
  std::set<std::string> beside;
  // The names on disk are compared after PrettifyResourceName, which must yield exactly these
  // four.
  for (const auto& [file, bytes] : FilesIn(AQUALUME_HELP_DIR)) beside.insert(corvane::PrettifyResourceName(file));
  EXPECT_EQ(beside, (std::set<std::string>{"Aqualume.htm", "Background.gif", "Edges.gif", "Logo01.gif"}));
  const auto ids = helpdocs::Anchors(page);
  int pictures = 0;
  for (const auto& tag : helpdocs::ScanTags(page)) {
    if (const std::string* src = tag.Find("src")) {
      ++pictures;
      // Each picture must be inline data or one of the files beside the page.
      EXPECT_TRUE(src->rfind("data:image/", 0) == 0 || beside.count(*src)) << *src;
    }
    if (const std::string* href = tag.Find("href"); href && href->rfind("#", 0) == 0) {
      EXPECT_NE(std::find(ids.begin(), ids.end(), href->substr(1)), ids.end()) << *href;
    }
  }
  EXPECT_GT(pictures, 10);
  // The background is referenced from a style rather than a src attribute, so it is checked on its
  // own.
  EXPECT_NE(page.find("url(Background.gif)"), std::string::npos);
  // Each of the upper-case file names on disk must decode as a GIF.
  for (const char* gif : {"EDGES.GIF", "LOGO01.GIF", "BACKGROUND.GIF"})
    EXPECT_NO_THROW(helpdocs_test::DecodeGif(helpdocs::ReadBytes(std::string(AQUALUME_HELP_DIR) + "/" + gif))) << gif;
}

// What help writes out of the plug-in is exactly what the build generated.
TEST(HelpResources, PluginsCarryTheGeneratedFiles) {
  const std::pair<const char*, const char*> plugins[] = {
      {AQUALUME_PLUGIN, AQUALUME_HELP_DIR}, {CRESTMARK_PLUGIN, CRESTMARK_HELP_DIR}, {TESSAFORM_PLUGIN, TESSAFORM_HELP_DIR}};
  for (const auto& [plugin, dir] : plugins) {
    SCOPED_TRACE(plugin);
    const auto module = corvane::platform::ResourceModule::Open(plugin);
    ASSERT_TRUE(module);
    const auto generated = FilesIn(dir);
    std::set<std::string> names;
    // Every resource of type 3000 must be a generated file with the same bytes.
    for (const auto& id : module->Names(3000)) {
      names.insert(id.ToString());
      const auto data = module->Load(3000, id);
      ASSERT_TRUE(data && generated.count(id.ToString())) << id.ToString();
      EXPECT_TRUE(std::equal(data->begin(), data->end(), generated.at(id.ToString()).begin(),
                             generated.at(id.ToString()).end()))
          << id.ToString();
    }
    std::set<std::string> files;
    for (const auto& [file, bytes] : generated) files.insert(file);
    // Comparing the two name sets also catches a generated file that the plug-in lacks.
    EXPECT_EQ(names, files);
  }
}

// The same sources give the same bytes: the generator twice, and chmcmd twice
// at different times with its stamps pinned.
TEST(HelpBuild, TwoBuildsGiveTheSameBytes) {
  std::vector<std::map<std::string, Bytes>> runs;
  for (int run = 0; run < 2; ++run) {
    const fs::path dir = TempFolder("aqualume-" + std::to_string(run));
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "stage");
    // The registry variable points into the run's own folder, which is removed afterwards.
    const std::string command = "CORVANE_REGISTRY='" + (dir / "registry.reg").string() + "' '" + HELPDOCS +
                                "' --plugin '" + AQUALUME_RENDER_PLUGIN + "' --sources '" + AQUALUME_SOURCES +
                                "' --common '" + HELP_COMMON + "' --samples '" + SAMPLES_DIR + "' --artwork '" +
                                ARTWORK_DIR + "' --out '" + (dir / "out").string() + "' --stage '" +
                                (dir / "stage").string() + "'";
    ASSERT_EQ(Shell(command), 0) << command;
    runs.push_back(FilesIn(dir / "out"));
    fs::remove_all(dir);
  }
  // Both runs must match each other and the files the build placed in the help directory.
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0], FilesIn(AQUALUME_HELP_DIR));

  const CompiledHelp& help = kCompiled[0];
  std::vector<Bytes> compiled;
  for (int run = 0; run < 2; ++run) {
    // Waiting over a second puts the second compile in a different second, so any stamp left
    // unpinned would differ.
    if (run == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const fs::path dir = TempFolder("chm-" + std::to_string(run));
    fs::copy(help.stageDir, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The staged compiled file is removed so that the file compared is the one just built.
    fs::remove(dir / "CRESTMARK.chm");
    ASSERT_EQ(Shell("cd '" + dir.string() + "' && '" + CHMCMD + "' --no-html-scan CRESTMARK.hhp > /dev/null"), 0);
    Bytes chm = helpdocs::ReadBytes((dir / "CRESTMARK.chm").string());
    EXPECT_EQ(helpdocs::PinChmTimestamps(chm, 0), 2);
    compiled.push_back(chm);
    fs::remove_all(dir);
  }
  EXPECT_EQ(compiled[0], compiled[1]);
  // Both pinned compiles must match the shipped help.
  EXPECT_EQ(compiled[0], helpdocs::ReadBytes(std::string(help.helpDir) + "/" + help.resource));
}

// A render description sets parameters by their names in the filter's
// parameter table, each value in the notation of the slot's encoding.
TEST(RenderRequest, SetsStoredParametersByNameInTheirEncoding) {
  const helpdocs::FilterSlots& aqualume = helpdocs::SlotsOf("Aqualume");
  // Each value is written in the notation of its encoding: a plain integer, a pad as x,y, a range
  // as first/second, and a colour as mode:rrggbb in hex.
  const auto requests = helpdocs::ParseRenderRequests(
      "preset=BOW Wave1Shape=4 Lighting=3,50 BrightnessCorrection=100/7 BackgroundColor=2:ff8001", aqualume);
  ASSERT_EQ(requests.size(), 1u);
  using Slot = std::pair<int, std::int32_t>;
  const std::vector<Slot> expected = {
      {corvane::aqualume::kWave1Shape, 4},
      {corvane::aqualume::kLighting, corvane::EncodePad(3, 50)},
      {corvane::aqualume::kBrightnessCorrection, corvane::EncodeRange(100, 7)},
      {corvane::aqualume::kBackgroundColor, corvane::EncodeColour(corvane::kColourOwn, 0xff, 0x80, 0x01)},
  };
  EXPECT_EQ(requests[0].slots, expected);

  struct Refused {
    const char* filter;
    const char* words;
  };
  const Refused refused[] = {
      {"Aqualume", "Lighting=3,128"},                // beyond the pad's 7 bits
      {"Aqualume", "BrightnessCorrection=100/512"},  // beyond a thumb's 9 bits
      {"Aqualume", "BackgroundColor=4:000000"},      // no such colour mode
      {"Aqualume", "Lighting=3"},                    // a pad takes two numbers
      {"Aqualume", "Layer1Shape=2"},                 // another filter's parameter
      {"Tessaform", "PatternSelector=1"},            // a button stores nothing
  };
  for (const Refused& r : refused) {
    // Each description that breaks the rule noted beside it must throw std::invalid_argument.
    EXPECT_THROW(helpdocs::ParseRenderRequests(r.words, helpdocs::SlotsOf(r.filter)), std::invalid_argument) << r.words;
  }
}

}  // namespace
