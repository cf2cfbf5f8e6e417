#pragma once

#include <QString>
#include <vector>

namespace zelvora {

/// The words of one help page, for assistive technologies: its title and its text.
struct HelpPageText {
    QString title;
    QString text;
};

/// The pages of a viewer's help (its page name, e.g. "instrucoes") as plain text, read from
/// the text the pages are laid out from; empty when that text is missing.
std::vector<HelpPageText> helpPageTexts(const QString& pageName);

/// One line of a page's source as a reader hears it: the layout marks and the inline
/// emphasis removed; empty for lines that only lay out the page.
QString plainHelpLine(const QString& line);

} // namespace zelvora
