#include "app/installed_files.h"

// The build defines both from its install prefix; a build that does not
// (a compiler run by hand) names the default prefix's folders.
#ifndef ORARIO_EXAMPLES_DIR
#define ORARIO_EXAMPLES_DIR "/usr/local/share/orario/examples"
#endif
#ifndef ORARIO_DOCS_DIR
#define ORARIO_DOCS_DIR "/usr/local/share/doc/orario"
#endif

namespace orario {

const char* const installedExamples = ORARIO_EXAMPLES_DIR;
const char* const installedDocuments = ORARIO_DOCS_DIR;

}  // namespace orario
