#pragma once
// The save file's text: one pretty-printed JSON object with the members "Level", "Coins",
// "Players" (objects with "Name" and "Lock"), "Items" (store item counts by key, only while
// there are any) and "hashOfSaveData", in that order. The same
// writer makes the file and the text that is digested.
#include <string>

#include "core/save_data.h"

namespace game {

std::string SaveDataText(const SaveData& record);

enum class SaveTextResult {
  Read,       // the members found were copied into the record
  NotJson,    // the text is not one JSON object; the record is unchanged
  WrongType,  // a member has the wrong JSON type or is out of range; the record is unchanged
};

// Copies the members found in `text` over `record`: members missing from the text keep the
// record's values, members the record does not have are ignored. For NotJson, `problem` (if given) says
// where and what ("line 1, column 4: ...").
SaveTextResult ReadSaveDataText(const std::string& text, SaveData& record, std::string* problem = nullptr);

}  // namespace game
