/*
 * Shows a modal list of the formats that the registered codecs support and copies the chosen one
 * into the caller's buffer. The buffer is written only after the user accepts, so it survives a
 * cancel or an empty list unchanged.
 */
#include "audiokit/widgets/deformatchooserdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "audiokit/decodec.h"
#include "audiokit/dedrivers.h"

TMMResult TdeFormatChooserDialog::choose(const std::string& caption, TWaveFormatBuffer& working, std::uint32_t)
{
    TdeWaveFormat current;
    current.AssignPWaveFormatEx(working.data());
    // Filled in step with the combo box, so an index in the list is also an index here.
    std::vector<const TdeWaveFormat*> formats;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("formatchooser"));
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setModal(true);
    auto* list = new QComboBox(&dialog);
    list->setObjectName(QStringLiteral("formats"));
    for (std::size_t c = 0; c < GetCodecCount(); ++c) {
        const TdeCodec& codec = GetCodec(c);
        for (std::size_t f = 0; f < codec.SupportedFormatCount(); ++f) {
            const TFormatInfo info = codec.SupportedFormat(f);
            formats.push_back(info.WaveFormatEx);
            list->addItem(QString::fromStdString(info.Description));
            // Preselects the caller's format, the last one if several are equal; with no match the
            // combo box stays on its first item.
            if (info.WaveFormatEx->IsFormatEqual(current))
                list->setCurrentIndex(list->count() - 1);
        }
    }
    // Leaving here guarantees that currentIndex is a valid index once the dialog is accepted.
    if (formats.empty())
        return MMSYSERR_NODRIVER;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return ACMERR_CANCELED;
    const TdeWaveFormat& chosen = *formats[static_cast<std::size_t>(list->currentIndex())];
    working = chosen.Buffer();
    return MMSYSERR_NOERROR;
}
