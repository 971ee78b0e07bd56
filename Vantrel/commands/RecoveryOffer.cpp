#include "commands/RecoveryOffer.h"

#include "commands/DocumentCommands.h"
#include "core/errors/RecoveryRecord.h"
#include "core/errors/TerminationSignals.h"
#include "ui/MessageBox.h"

#include <QFileInfo>
#include <QLocale>

namespace Actions {

namespace {

std::string offerText(const RecoveryCopy& c) {
    const std::string when =
        QLocale().toString(QFileInfo(QString::fromStdString(c.copy)).lastModified(), QLocale::ShortFormat).toStdString();
    const std::string copy = " kept in the recovery copy \"" + c.copy + "\".\r\n\r\nOpen the recovery copy? ";
    if (c.design.empty())
        return "Vantrel ended on " + when + " before your new drawing was saved. It is" + copy +
               "The copy is kept whichever you choose.";
    return "Vantrel ended on " + when + " before your changes to \"" + c.design + "\" were saved. They are" + copy +
           "Both files are kept whichever you choose; to make the copy your drawing, save it under that drawing's name.";
}

}  // namespace

void offerRecoveryCopies(const std::string& designFile) {
    for (const RecoveryCopy& c : rememberedRecoveryCopies(designFile)) {
        // A program a signal is ending asks nothing, and a box the end closed was answered by no
        // one: the copy, maybe another program's written at the same end, waits for the next start.
        if (requestedEndStatus()) return;
        const ui::Answer answer = ui::msgBox(offerText(c), ui::Buttons::YesNo, ui::Icon::Question, "Vantrel Recovery Copy");
        if (requestedEndStatus()) return;
        forgetRecoveryCopy(c.copy);
        if (answer == ui::Answer::Yes) {
            openDrawing(c.copy, true);
            return;
        }
    }
}

}  // namespace Actions
