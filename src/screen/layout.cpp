#include "screen/layout.h"

namespace orario {

int frameColumn(Section section) { return section == Section::A ? 30 : 56; }

int blockTopRow(const TimetableModel& model, int year) { return 2 + (year - 1) * (model.hourCount + 2); }

int cellRow(const TimetableModel& model, int year, int hour) { return blockTopRow(model, year) + hour; }

int cellColumn(Section section, int day) { return frameColumn(section) - 3 + 4 * day; }

std::string nameField(const std::string& name) {
  std::string field = name.substr(0, 3);
  field.resize(3, ' ');
  return field;
}

}  // namespace orario
