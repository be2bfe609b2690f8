/*
 * Builds the expected payload table: each entry gives a resource name, the file name it is written
 * as, its product label and the file whose bytes it must carry. The read-me, the page and the
 * preset scripts come from the source folder, most plug-ins from the build folder, and two
 * plug-ins from their own configured paths. Entries are in ascending resource-name order, which
 * the tests compare against the installer's write order.
 */
#include "payload_table.h"

namespace corvane::installer::testing {

std::vector<ExpectedPayloadFile> ExpectedPayload() {
  // Both folder macros come from the build; the trailing slash lets file names be appended
  // directly.
  const std::string text = PAYLOAD_SOURCE_DIR "/";
  const std::string built = PAYLOAD_BUILD_DIR "/";
  return {
      {"ADDITIONAL_PPRESETS.TXT", "Additional Ppresets.txt", "", text + "Additional Ppresets.txt"},
      {"AQUALUME.8BF", "Aqualume.8bf", "Aqualume demo", AQUALUME_PLUGIN},
      {"BROOKSHINE.8BF", "Brookshine.8bf", "Brookshine", built + "Brookshine.8bf"},
      {"CORVANE__PLUGINS.HTM", "CorvanePlugins.htm", "", text + "CorvanePlugins.htm"},
      {"CRESTMARK__DEMO.8BF", "CrestmarkDemo.8bf", "Crestmark demo", CRESTMARK_PLUGIN},
      {"FENDREL3:D.8BF", "Fendrel3d.8bf", "Fendrel 3D", built + "Fendrel3d.8bf"},
      {"GRIDANNE__COMPOSER.8BF", "GridanneComposer.8bf", "Gridanne Composer", built + "GridanneComposer.8bf"},
      {"GRIDANNE__X__PDEMO.8BF", "GridanneXPdemo.8bf", "Gridanne XP demo", built + "GridanneXPdemo.8bf"},
      {"GRIDANNE__X__PPRESETS_MISC.REG", "GridanneXPpresets Misc.reg", "Gridanne XP demo",
       text + "GridanneXPpresets Misc.reg"},
      {"GRIDANNE__X__PPRESETS_SURREAL.REG", "GridanneXPpresets Surreal.reg", "Gridanne XP demo",
       text + "GridanneXPpresets Surreal.reg"},
      {"LOOMWRIGHT.8BF", "Loomwright.8bf", "Loomwright", built + "Loomwright.8bf"},
      {"PURLO2000:DEFORMATIONS.REG", "Purlo2000deformations.reg", "Purlo 2000 demo",
       text + "Purlo2000deformations.reg"},
      {"PURLO2000:DEMO.8BF", "Purlo2000demo.8bf", "Purlo 2000 demo", built + "Purlo2000demo.8bf"},
      {"PURLO2000:PATTERNS.REG", "Purlo2000patterns.reg", "Purlo 2000 demo", text + "Purlo2000patterns.reg"},
      {"PURLO3:D.8BF", "Purlo3d.8bf", "Purlo 3d", built + "Purlo3d.8bf"},
  };
}

}  // namespace corvane::installer::testing
