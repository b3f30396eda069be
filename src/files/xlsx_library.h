// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xlsxwriter.h>

namespace orario {

// The workbook writer, opened only while a workbook is written: linked at
// start-up it would bring its libraries' pages into every run of the
// editor. The functions the export calls, by the names of the library's
// header. A library that cannot be opened, or lacks one of them, throws
// WorkbookFailure.
class XlsxLibrary {
 public:
  XlsxLibrary();
  ~XlsxLibrary();
  XlsxLibrary(const XlsxLibrary&) = delete;
  XlsxLibrary& operator=(const XlsxLibrary&) = delete;

#define ORARIO_XLSX_FUNCTIONS(X)                                                                          \
  X(workbook_new_opt) X(workbook_add_format) X(workbook_add_worksheet) X(workbook_close) X(lxw_workbook_free) \
  X(lxw_strerror) X(format_set_align) X(format_set_bg_color) X(format_set_bold) X(format_set_border)          \
  X(format_set_font_color) X(format_set_font_size) X(format_set_pattern) X(worksheet_center_horizontally)                           \
  X(worksheet_fit_to_pages) X(worksheet_freeze_panes) X(worksheet_repeat_rows) X(worksheet_set_column)        \
  X(worksheet_set_footer) X(worksheet_set_header) X(worksheet_set_landscape) X(worksheet_set_paper)           \
  X(worksheet_set_row) X(worksheet_write_blank) X(worksheet_write_number) X(worksheet_write_string)
#define ORARIO_XLSX_POINTER(name) decltype(&::name) name = nullptr;
  ORARIO_XLSX_FUNCTIONS(ORARIO_XLSX_POINTER)
#undef ORARIO_XLSX_POINTER

 private:
  void* handle_ = nullptr;
};

}  // namespace orario
