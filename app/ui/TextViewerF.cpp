/*
 * Shows a text file either through a system program or in a read-only window of fixed-width text:
 * ShowTextFile checks the file, tries the launcher, and only when that fails loads the bytes,
 * decodes them as UTF-8 or CP1251, and opens a self-deleting TTextViewerF.
 */
#include "app/ui/TextViewerF.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QUrl>
#include <QVBoxLayout>

#include "app/ExternalPrograms.h"
#include "core/Cp1251.h"
#include "platform/Process.h"
#include "platform/QtText.h"
#include "support/FileInString.h"
#include "support/FsHelpers.h"

namespace didevu {
namespace {

// The program's own texts are UTF-8; a file that is not is taken as CP1251.
QString DecodeText(const std::string& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // The decoder records whether any byte sequence was invalid UTF-8; a single bad sequence sends
  // the whole file to the CP1251 conversion.
  if (!utf8.hasError()) return text;
  return Q(Cp1251ToUtf8(bytes));
}

}  // namespace

TTextViewerF::TTextViewerF(const std::string& title, const std::string& text, QWidget* parent)
    : QDialog(parent) {
  setObjectName("TTextViewerF");
  // Closing the viewer frees it, so the pointer ShowTextFile returns is not owned by its caller.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Q(title));
  auto* layout = new QVBoxLayout(this);
  TextBox = new QPlainTextEdit(this);
  TextBox->setObjectName("TextBox");
  TextBox->setReadOnly(true);
  TextBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  TextBox->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  auto* close = new QPushButton(QString::fromUtf8("Закрыть"), this);
  close->setObjectName("CloseBut");
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(TextBox, 1);
  layout->addWidget(close, 0, Qt::AlignRight);
  resize(640, 480);
}

bool LaunchWithSystem(const std::string& path) {
#ifdef _WIN32
  return StartDetached(NotepadCommand(path)).Started();
#else
  return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path)));
#endif
}

TTextViewerF* ShowTextFile(const std::string& path, Prompts& prompts, QWidget* parent,
                           const TextFileLauncher& launch) {
  if (!IsFile(path)) {
    prompts.Error("Нет файла " + path);
    return nullptr;
  }
  // An empty launcher is skipped; a launcher that reports a start ends here with null, as no
  // viewer was made.
  if (launch && launch(path)) return nullptr;
  TFileInString file(prompts);
  file.LoadFromFile(path);
  if (!file.Loaded) return nullptr;  // the buffer said why
  // The decoded text goes back to UTF-8 bytes, the encoding the constructor reads.
  auto* viewer = new TTextViewerF(NamePartOf(path), S(DecodeText(file.Data)), parent);
  viewer->show();
  viewer->raise();
  return viewer;
}

}  // namespace didevu
