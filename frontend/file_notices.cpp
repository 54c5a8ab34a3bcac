#include "frontend/file_notices.h"

#include <string>

#include "platform/scene/register.h"
#include "platform/storage/data_folder.h"

namespace game {

void FileNotices::Describe(engine::TypeBuilder<FileNotices>& t) { t.Field("NoticeText", &FileNotices::NoticeText); }

ENGINE_REGISTER(FileNotices);

void FileNotices::Start() { Show(); }

// A notice can come while the menu is open (a save that fails).
void FileNotices::Update() {
  if (engine::DataFolder::Notices().size() != shown_) Show();
}

void FileNotices::Show() {
  const auto& notices = engine::DataFolder::Notices();
  shown_ = notices.size();
  std::string line;
  for (const std::string& notice : notices) line += (line.empty() ? "" : "\n") + notice;
  if (engine::Text* text = NoticeText.Get()) text->SetText(line);
}

}  // namespace game
