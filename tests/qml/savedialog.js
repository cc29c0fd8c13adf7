.pragma library

// Saving through the program's real save dialog as a user does, shared by
// the dialog families' tests: open it, go to `folder` (when given), type a
// name into its name field,
// press Enter, and answer the question about an existing file when one is
// asked (`answer`: "replace", "keep", or undefined when none is expected).
// Returns the question's text ("" when none was asked).
function saveAs(tc, driver, dialog, folder, typed, answer) {
    if (!dialog.visible)
        dialog.open()
    tc.tryVerify(() => dialog.visible && driver.typedName(dialog) !== undefined)
    tc.compare(driver.acceptText(dialog), "Save")
    if (folder)
        tc.verify(driver.goTo(dialog, folder))
    tc.verify(driver.type(dialog, typed), "the name field takes typing")
    if (answer !== undefined)
        driver.answerNextQuestion(answer === "replace")
    tc.verify(driver.pressEnter(dialog))
    if (answer === "keep") {
        // Kept: the dialog stays for another name; Escape leaves it.
        tc.verify(dialog.visible)
        driver.pressEscape(dialog)
    }
    tc.tryVerify(() => !dialog.visible)
    return answer === undefined ? "" : driver.lastQuestion()
}

// The user's paste of `text` into the open dialog's name field and Enter at
// once (after going to `folder`, when given): the dialog closes.
function pasteAndSave(tc, driver, dialog, folder, text) {
    if (!dialog.visible)
        dialog.open()
    tc.tryVerify(() => dialog.visible && driver.typedName(dialog) !== undefined)
    if (folder)
        tc.verify(driver.goTo(dialog, folder))
    tc.verify(driver.pasteAndEnter(dialog, text), "the name field takes the paste")
    tc.tryVerify(() => !dialog.visible)
}
