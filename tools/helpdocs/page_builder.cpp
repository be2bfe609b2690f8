/*
 * Turns a parsed help project into finished files. Builder::Run fills each topic into page.html,
 * and ProcessPictures renders every <img data-render> through the FilterRenderer, caching pictures
 * by src in pictures_ and either inlining or naming them. CheckLinks then tests every href and src
 * against the pages, the pictures and the fixed files. Only after that do WritePage or
 * WriteCompiled write the output. pages_ and pictures_ are filled only by the page loop in Run, so
 * CheckLinks and the writers must come after it. BuildHelp makes one Builder per call and returns
 * Run's sorted file list.
 */
#include "page_builder.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

#include "base64.h"
#include "corvane/presets/preset_names.h"
#include "gif_writer.h"
#include "html_scan.h"
#include "pattern_viewer.h"
#include "picture_files.h"
#include "pictures.h"

namespace helpdocs {

namespace {

// JPEG quality for pictures inlined into a page help as data: URLs.
constexpr int kJpegQuality = 80;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Returns the upper-cased text after the last dot, or empty when there is no dot: "shot.Png" gives
// "PNG".
std::string Extension(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : Upper(name.substr(dot + 1));
}

// With no dot, find_last_of gives npos and the whole name is kept.
std::string Stem(const std::string& name) { return name.substr(0, name.find_last_of('.')); }

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains `from` is not
  // expanded again.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// The file name a resource of this name is written as next to the filter.
// A page that names a picture file must use exactly that name.
std::string ResourceFor(const std::string& reference) {
  // Throws unless PrettifyResourceName turns the upper-cased name back into exactly the name the
  // page used; the upper-cased form is the one returned and written.
  const std::string resource = Upper(reference);
  if (corvane::PrettifyResourceName(resource) != reference)
    throw std::runtime_error("\"" + reference + "\" would be written as \"" + corvane::PrettifyResourceName(resource) +
                             "\": name it that way in the page");
  return resource;
}

void CheckAscii(const std::string& text, const std::string& where) {
  // Rejects any byte of 0x80 or more and every control character except newline and tab, so a
  // carriage return from CRLF line ends also fails.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80 || (text[i] < 0x20 && text[i] != '\n' && text[i] != '\t'))
      throw std::runtime_error(where + ": write characters beyond ASCII as HTML entities (offset " +
                               std::to_string(i) + ")");
}

std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

struct Picture {
  std::string description;  // data-render and data-captions: the same name must mean the same picture
  Image image;
};

// Holds the state of one Run: references to the caller's project, renderer, inputs and folders,
// which must outlive it, plus the finished pages and the rendered pictures.
class Builder {
 public:
  Builder(const HelpProject& project, FilterRenderer& renderer, const InputFolders& inputs,
          const BuildFolders& folders)
      : project_(project), renderer_(renderer), inputs_(inputs), folders_(folders) {}

  std::vector<std::string> Run() {
    const std::string tmpl = ReadText(folders_.common + "/page.html");
    // {{paper}} in the stylesheet becomes the paper file's name, which CheckLinks also accepts as
    // a link target.
    const std::string css = ReplaceAll(ReadText(folders_.common + "/help.css"), "{{paper}}", project_.paper);
    CheckAscii(tmpl, "page.html");
    CheckAscii(css, "help.css");
    for (std::size_t i = 0; i < project_.topics.size(); ++i) {
      const Topic& topic = project_.topics[i];
      const std::string body = ReadText(folders_.sources + "/" + topic.file);
      CheckAscii(body, topic.file);
      // The body goes in last so that placeholder-like text inside a topic stays literal; the
      // banner tag carries data-render, so ProcessPictures renders it like any picture in the
      // body.
      std::string page = tmpl;
      // A compiled help links one shared help.css, while a page help carries the stylesheet
      // inline.
      page = ReplaceAll(page, "{{style}}", project_.compiled ? "<link rel=\"stylesheet\" type=\"text/css\" href=\"help.css\">"
                                                             : "<style type=\"text/css\">\n" + css + "</style>");
      page = ReplaceAll(page, "{{banner}}", BannerTag());
      page = ReplaceAll(page, "{{nav}}", project_.compiled ? NavBar(i) : "");
      page = ReplaceAll(page, "{{title}}", topic.title);
      page = ReplaceAll(page, "{{name}}", project_.name);
      page = ReplaceAll(page, "{{version}}", project_.version);
      page = ReplaceAll(page, "{{body}}", body);
      pages_.emplace_back(topic.file, ProcessPictures(page, topic.file));
    }
    CheckLinks();
    // Links are checked over every finished page before either writer runs, so a broken link stops
    // the build with nothing written to out or stage.
    return project_.compiled ? WriteCompiled(css) : WritePage();
  }

 private:
  std::string BannerTag() const {
    if (project_.banner.empty()) return "";
    return "<img class=\"banner\" src=\"" + project_.banner + "\" alt=\"" + project_.name + "\" data-render=\"" +
           project_.bannerRender + "\">";
  }

  // Previous and Next link to the neighbouring topics and fall back to plain text at the two ends;
  // Contents always links to the first topic.
  std::string NavBar(std::size_t i) const {
    const auto& topics = project_.topics;
    std::string nav = "<p class=\"nav\">";
    nav += i > 0 ? "<a href=\"" + topics[i - 1].file + "\">&laquo; " + topics[i - 1].title + "</a>"
                 : "<span>&laquo; Previous</span>";
    nav += " &nbsp;|&nbsp; <a href=\"" + topics[0].file + "\">Contents</a> &nbsp;|&nbsp; ";
    nav += i + 1 < topics.size() ? "<a href=\"" + topics[i + 1].file + "\">" + topics[i + 1].title + " &raquo;</a>"
                                 : "<span>Next &raquo;</span>";
    return nav + "</p>";
  }

  Image Draw(const std::string& render, const std::string& captions) {
    // Each request yields one panel. Input "library" draws the pattern viewer from the plugin's
    // folder, anything else is rendered by the filter, and a positive width that differs from the
    // panel's width rescales it, keeping the aspect ratio.
    const auto requests = ParseRenderRequests(ExpandDefines(project_, render), renderer_.slots());
    std::vector<Image> panels;
    for (const RenderRequest& request : requests) {
      Image image = request.input == "library" ? PatternViewerPage(renderer_.pluginFolder()) : renderer_.Render(request);
      if (request.width > 0 && request.width != image.width) image = ScaleToWidth(image, request.width);
      panels.push_back(std::move(image));
    }
    // A lone uncaptioned panel is only flattened onto the paper; anything else becomes a strip of
    // panels with captions.
    if (panels.size() == 1 && captions.empty()) return OverPaper(panels[0]);
    return Strip(panels, SplitCaptions(captions));
  }

  std::string ProcessPictures(const std::string& page, const std::string& where) {
    std::string out;
    std::size_t done = 0;
    // Tag offsets refer to the unmodified page: text between rendered tags, including other tags,
    // is copied unchanged, and each rendered tag is replaced by its rewritten text.
    for (Tag tag : ScanTags(page)) {
      if (tag.name != "img" || tag.Find("data-render") == nullptr) continue;
      const std::string* src = tag.Find("src");
      if (src == nullptr || src->empty()) throw std::runtime_error(where + ": a rendered <img> needs a src");
      if (tag.Find("alt") == nullptr) throw std::runtime_error(where + ": " + *src + " needs an alt text");
      const std::string render = *tag.Find("data-render");
      const std::string captions = tag.Find("data-captions") ? *tag.Find("data-captions") : "";
      const std::string name = *src;
      // Pictures are cached by src across all pages. The first use renders the picture, a later
      // use with the same render and captions reuses it, and a later use with different ones is an
      // error.
      auto found = pictures_.find(name);
      if (found == pictures_.end()) {
        try {
          found = pictures_.emplace(name, Picture{render + "\n" + captions, Draw(render, captions)}).first;
        } catch (const std::exception& e) {
          throw std::runtime_error(where + ": " + name + ": " + e.what());
        }
      } else if (found->second.description != render + "\n" + captions) {
        throw std::runtime_error(where + ": " + name + " names two different pictures");
      }
      const Image& image = found->second.image;
      tag.Remove("data-render");
      tag.Remove("data-captions");
      // width and height are set from the finished picture, not from anything the page wrote.
      tag.Set("width", std::to_string(image.width));
      tag.Set("height", std::to_string(image.height));
      // A page help inlines JPG and PNG pictures as base64 data: URLs and keeps the src of a GIF,
      // which WritePage writes beside the page.
      if (!project_.compiled) {
        const std::string ext = Extension(name);
        if (ext == "JPG") tag.Set("src", "data:image/jpeg;base64," + Base64(JpegFile(image, kJpegQuality)));
        else if (ext == "PNG") tag.Set("src", "data:image/png;base64," + Base64(PngFile(image)));
        else if (ext != "GIF") throw std::runtime_error(where + ": " + name + ": pictures are .gif, .jpg or .png");
      } else if (Extension(name) != "PNG") {
        throw std::runtime_error(where + ": " + name + ": pictures of a compiled help are .png");
      }
      out += page.substr(done, tag.begin - done) + tag.Text();
      done = tag.end;
    }
    return out + page.substr(done);
  }

  // Every link and picture of every page leads somewhere that exists.
  void CheckLinks() const {
    std::set<std::string> files;
    // Valid targets are the topic files, the picture names as the pages write them, the paper file
    // and, in a compiled help, help.css.
    for (const auto& [file, html] : pages_) files.insert(file);
    for (const auto& [name, picture] : pictures_) files.insert(name);
    if (!project_.paper.empty()) files.insert(project_.paper);
    if (project_.compiled) files.insert("help.css");
    for (const auto& [file, html] : pages_) {
      for (const Tag& tag : ScanTags(html)) {
        for (const char* attribute : {"href", "src"}) {
          const std::string* value = tag.Find(attribute);
          if (value == nullptr || value->rfind("data:", 0) == 0 || value->rfind("https://", 0) == 0 ||
              value->rfind("http://", 0) == 0)
            continue;
          const std::size_t hash = value->find('#');
          // A value starting with # points into its own page; otherwise the part before any # is
          // the target. For example, "tools.html#mask" gives target "tools.html" and anchor
          // "mask".
          const std::string target = hash == 0 ? file : value->substr(0, hash);
          if (!files.count(target))
            throw std::runtime_error(file + ": <" + tag.name + "> leads to " + *value + ", which the help lacks");
          if (hash != std::string::npos) {
            const std::string anchor = value->substr(hash + 1);
            const auto page = std::find_if(pages_.begin(), pages_.end(), [&](const auto& p) { return p.first == target; });
            // Only pages have anchors, so an anchor on a picture or on the stylesheet always
            // fails.
            const auto ids = page == pages_.end() ? std::vector<std::string>() : Anchors(page->second);
            if (std::find(ids.begin(), ids.end(), anchor) == ids.end())
              throw std::runtime_error(file + ": " + *value + " names no anchor of " + target);
          }
        }
      }
    }
  }

  std::vector<std::string> WritePage() {
    std::vector<std::string> written;
    const std::string output = folders_.out + "/" + project_.output;
    // Only the first topic's page is written, under the project's output name; GIF pictures and
    // the paper tile go beside it under their upper-cased resource names.
    WriteText(output, pages_[0].second);
    written.push_back(project_.output);
    if (!project_.paper.empty()) {
      WriteBytes(folders_.out + "/" + ResourceFor(project_.paper), GifFile(PaperTile(inputs_), {.dither = false}));
      written.push_back(ResourceFor(project_.paper));
    }
    for (const auto& [name, picture] : pictures_) {
      if (Extension(name) != "GIF") continue;
      WriteBytes(folders_.out + "/" + ResourceFor(name), GifFile(picture.image));
      written.push_back(ResourceFor(name));
    }
    std::sort(written.begin(), written.end());
    return written;
  }

  std::vector<std::string> WriteCompiled(const std::string& css) {
    std::vector<std::string> files;
    // Everything is staged under the names the pages use. `files` keeps the order of writing,
    // which becomes the [FILES] order of the .hhp, and is sorted only afterwards for the caller.
    for (const auto& [file, html] : pages_) {
      WriteText(folders_.stage + "/" + file, html);
      files.push_back(file);
    }
    WriteText(folders_.stage + "/help.css", css);
    files.push_back("help.css");
    if (!project_.paper.empty()) {
      WriteBytes(folders_.stage + "/" + project_.paper, PngFile(PaperTile(inputs_)));
      files.push_back(project_.paper);
    }
    for (const auto& [name, picture] : pictures_) {
      // Palette pictures keep the help small; dithering hides the reduction.
      WriteBytes(folders_.stage + "/" + name, PalettePngFile(picture.image));
      files.push_back(name);
    }
    // The three chmcmd files share the stem of the output name: output "Foo.CHM" gives Foo.hhc,
    // Foo.hhk and Foo.hhp.
    const std::string stem = Stem(ChmProjectName(project_));
    WriteText(folders_.stage + "/" + stem + ".hhc", Contents());
    WriteText(folders_.stage + "/" + stem + ".hhk", Index());
    WriteText(folders_.stage + "/" + stem + ".hhp", Project(stem, files));
    std::sort(files.begin(), files.end());
    return files;
  }

  static std::string SitemapItem(const std::string& name, const std::string& local) {
    return "<LI> <OBJECT type=\"text/sitemap\">\n\t<param name=\"Name\" value=\"" + HtmlEscape(name) +
           "\">\n\t<param name=\"Local\" value=\"" + local + "\">\n\t</OBJECT>\n";
  }

  std::string Contents() const {
    std::string hhc =
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n<HEAD>\n</HEAD>\n<BODY>\n"
        "<OBJECT type=\"text/site properties\">\n\t<param name=\"ImageType\" value=\"Folder\">\n</OBJECT>\n<UL>\n";
    // Each topic's level opens or closes nested lists from the current depth. Levels 0, 1, 1, 0
    // give an item, <UL>, two items, </UL> and an item; any lists still open are closed at the
    // end.
    int level = 0;
    for (const Topic& topic : project_.topics) {
      for (; level < topic.level; ++level) hhc += "<UL>\n";
      for (; level > topic.level; --level) hhc += "</UL>\n";
      hhc += SitemapItem(topic.title, topic.file);
    }
    for (; level > 0; --level) hhc += "</UL>\n";
    return hhc + "</UL>\n</BODY>\n</HTML>\n";
  }

  std::string Index() const {
    // Keyed by the lower-cased keyword, the multimap sorts the index without regard to case and
    // keeps every duplicate, each pointing to its own topic.
    std::multimap<std::string, std::pair<std::string, std::string>> keys;  // lower-case key -> (key, page)
    for (const Topic& topic : project_.topics) {
      for (const std::string& key : topic.keywords) {
        std::string lower = key;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        keys.emplace(lower, std::make_pair(key, topic.file));
      }
    }
    std::string hhk = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<HTML>\n<HEAD>\n</HEAD>\n<BODY>\n<UL>\n";
    for (const auto& [lower, entry] : keys) hhk += SitemapItem(entry.first, entry.second);
    return hhk + "</UL>\n</BODY>\n</HTML>\n";
  }

  std::string Project(const std::string& stem, const std::vector<std::string>& files) const {
    const std::string title = project_.name + " " + project_.version + " Help";
    // Both the default topic and the window's home and start pages are the first topic.
    std::string hhp = "[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=" + stem + ".chm\nContents file=" + stem +
                      ".hhc\nIndex file=" + stem + ".hhk\nDefault Window=main\nDefault topic=" +
                      project_.topics[0].file +
                      "\nDisplay compile progress=No\nFull-text search=Yes\nLanguage=0x409 English (United States)\n"
                      // chmcmd's binary index carries the compile time inside its compressed
                      // data; the viewer reads the index from the .hhk sitemap just as well.
                      "Binary Index=No\n"
                      "Title=" + title + "\n\n[WINDOWS]\nmain=\"" + title + "\",\"" + stem + ".hhc\",\"" + stem +
                      ".hhk\",\"" + project_.topics[0].file + "\",\"" + project_.topics[0].file +
                      "\",,,,,0x63520,240,0x10184e,[40,30,1000,760],,,,,,,0\n\n[FILES]\n";
    for (const std::string& file : files) hhp += file + "\n";
    return hhp;
  }

  const HelpProject& project_;
  FilterRenderer& renderer_;
  const InputFolders& inputs_;
  const BuildFolders& folders_;
  std::vector<std::pair<std::string, std::string>> pages_;  // (file, finished page)
  std::map<std::string, Picture> pictures_;
};

}  // namespace

// "Help.CHM" gives "Help.hhp"; a name with no dot is kept whole before ".hhp" is added.
std::string ChmProjectName(const HelpProject& project) { return Stem(project.output) + ".hhp"; }

std::vector<std::string> BuildHelp(const HelpProject& project, FilterRenderer& renderer, const InputFolders& inputs,
                                   const BuildFolders& folders) {
  return Builder(project, renderer, inputs, folders).Run();
}

}  // namespace helpdocs
