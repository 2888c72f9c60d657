#include "platform/ui/SaveFileDialog.h"

#include <QFileDialog>

#include "platform/SaveLocation.h"

namespace tickora {

void SaveFileDialog::ask(QWidget* window, const std::string& title, const std::string& filter,
                         const std::filesystem::path& suggested,
                         std::function<void(std::optional<std::filesystem::path>)> chosen) {
    // The made file sits in the application's own folders under a name for the
    // importer; the user is offered their own folder and a readable name.
    const std::filesystem::path offered = savelocation::suggestedPath(suggested);
    auto* dialog = new QFileDialog(window, QString::fromStdString(title),
                                   QString::fromStdString(offered.string()), QString::fromStdString(filter));
    dialog->setObjectName("saveFileDialog");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QString::fromStdString(suggested.extension().string()).mid(1));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, [chosen, suggested](const QString& file) {
        const auto path = savelocation::withExtensionOf(file.toStdString(), suggested);
        savelocation::rememberChosen(path);
        chosen(path);
    });
    QObject::connect(dialog, &QFileDialog::rejected, [chosen] { chosen(std::nullopt); });
    dialog->open();
}

}  // namespace tickora
