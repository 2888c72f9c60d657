#include "platform/ui/SaveFileDialog.h"

#include <QFileDialog>

namespace tickora {

void SaveFileDialog::ask(QWidget* window, const std::string& title, const std::string& filter,
                         const std::filesystem::path& suggested,
                         std::function<void(std::optional<std::filesystem::path>)> chosen) {
    auto* dialog =
        new QFileDialog(window, QString::fromStdString(title), QString::fromStdString(suggested.string()),
                        QString::fromStdString(filter));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QString::fromStdString(suggested.extension().string()).mid(1));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected,
                     [chosen](const QString& file) { chosen(std::filesystem::path(file.toStdString())); });
    QObject::connect(dialog, &QFileDialog::rejected, [chosen] { chosen(std::nullopt); });
    dialog->open();
}

}  // namespace tickora
