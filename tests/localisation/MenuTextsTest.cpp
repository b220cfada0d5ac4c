// The menu's text table and the upper-casing it relies on, checked without a scene.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "localisation/MenuTexts.h"
#include "localisation/UpperCase.h"
#include "platform/core/Registry.h"

namespace {

// Unicode code points, line breaks included.
size_t codePoints(std::string_view s) {
    // In UTF-8 every byte after the first of a character has the form 10xxxxxx, so counting the
    // other bytes counts characters: č is C4 8D, of which only C4 counts. This assumes valid
    // UTF-8.
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

const MenuText& row(std::string_view label) {
    for (const MenuText& r : menuTexts())
        if (r.label == label) return r;
    // ADD_FAILURE marks the test as failed but does not leave the function, so the first row is
    // returned to keep the reference valid. The checks after it may then fail as well.
    ADD_FAILURE() << "no row " << label;
    return menuTexts()[0];
}

TEST(MenuTexts, LabelsAreRegisteredAndWrittenInTheMenuOrder) {
    // These names must match the table rows and the manager's registered fields letter for letter,
    // odd spellings included, since a scene sets the fields by name.
    const std::vector<std::string> order = {
        "weclomeTxtOne", "weclomeTxtTwo", "weclomeTxtThree", "confirmTxt", "GDPRHyperTxt", "costumizeTxtOne",
        "costumizeTxtTwo", "costumizeTxtThree", "startJourneyButtonTxt", "helloTxt", "whatStoryTxt",
        "LittleMermaidTitleTxt", "CinderellaTitleTxt", "TheUglyDucklingTitleTxt", "PussInBootsTitleTxt",
        "SnowWhiteTitleTxt", "LittleMermaidPageTitle", "LittleMermaidChooseAgeTxt", "LittleMermaidAboutTxt",
        "LittleMermaidAboutLorem", "lm34bTxt", "lm45bTxt", "lm57bTxt", "lm7bTxt", "CinderellaPageTitle",
        "CinderellaChooseAgeTxt", "CinderellaAboutTxt", "CinderellaAboutLorem", "c34bTxt", "c45bTxt", "c57bTxt",
        "c7bTxt", "TheUglyDucklingPageTitle", "TheUglyDucklingChooseAgeTxt", "TheUglyDucklingAboutTxt",
        "TheUglyDucklingAboutLorem", "PussInBootsPageTitle", "PussInBootsChooseAgeTxt", "PussInBootsAboutTxt",
        "PussInBootsAboutLorem", "SnowWhitePageTitle", "SnowWhiteChooseAgeTxt", "SnowWhiteAboutTxt",
        "SnowWhiteAboutLorem", "SuggestedPageTitle", "SuggestedPageSubTxt", "SuggestedPageFirstSuggestedStoryTxt",
        "SuggestedPageSecondSuggestedStoryTxt", "SuggestedPageThirdSuggestedStoryTxt", "PageTitleLabel",
        "ChildNameLabel", "LanguageLabel", "TAndCLabel", "ProjectWebLabel", "AboutTheProjectLabel",
        "AboutTheProjectContent", "SubLanguageLabel", "SubPromptActionLabel", "CostumizeExpTxtLabel",
        "FirstNameLabel", "TAndCpageLabel", "TAndCContent"};
    std::vector<std::string> rows;
    for (const MenuText& r : menuTexts()) rows.emplace_back(r.label);
    EXPECT_EQ(rows, order);

    const pb::ClassInfo* info = pb::Registry::instance().find("LanguageManager");
    // ASSERT ends the test here, because info is dereferenced just below.
    ASSERT_NE(info, nullptr);
    std::vector<std::string> fields;
    for (const pb::FieldInfo* f : info->allFields()) fields.push_back(f->name);
    // The label fields sit between two fixed ones in front and inputNameField behind, so a new
    // table row also needs its field registered at the same place.
    std::vector<std::string> expected = {"uiMan", "debugLangIndex"};
    expected.insert(expected.end(), order.begin(), order.end());
    expected.push_back("inputNameField");
    EXPECT_EQ(fields, expected);
    // Scenes name handlers as text, as a button's onClick does, so renaming a method without its
    // registration would break them.
    for (const char* h : {"CheckLanguageIndex", "ChangeLanguageEng", "ChangeLanguageGer", "ChangeLanguageEsp",
                          "ChangeLanguageCro", "ChangeLanguageHun", "OpenGDPRHyperLink"})
        EXPECT_NE(info->handler(h), nullptr) << h;
}

TEST(MenuTexts, StorySummariesHaveTheirHeadingAndLength) {
    // Same order as the table's texts: English, German, Spanish, Croatian, Hungarian, at 0 to 4.
    const LanguageTexts headings = {"About The Story", "Über die Geschichte", "Acerca de la historia", "O priči",
                                    "A történetről"};
    struct Case {
        const char* label;
        // Lengths cover the whole text, heading and line breaks included. For the Croatian Little
        // Mermaid, "O priči" is 7 and the four breaks add 4, so 205 of the 216 are summary.
        std::array<size_t, kLanguageCount> lengths;
    };
    const Case cases[] = {
        {"LittleMermaidAboutTxt", {202, 255, 229, 216, 217}},
        {"CinderellaAboutTxt", {201, 235, 230, 164, 214}},
        {"TheUglyDucklingAboutTxt", {201, 210, 179, 154, 210}},
        {"PussInBootsAboutTxt", {183, 197, 172, 177, 190}},
        {"SnowWhiteAboutTxt", {206, 256, 221, 153, 187}},
    };
    for (const Case& c : cases)
        for (int lang = 0; lang < kLanguageCount; ++lang) {
            const std::string_view text = row(c.label).texts[lang];
            SCOPED_TRACE(std::string(c.label) + " in language " + std::to_string(lang + 1));
            EXPECT_EQ(codePoints(text), c.lengths[lang]);
            const std::string head = "\n\n" + std::string(headings[lang]) + "\n\n";
            // This has to be an ASSERT: if the text were shorter than the heading, the substr
            // below would throw.
            ASSERT_TRUE(text.starts_with(head)) << text;
            const std::string_view summary = text.substr(head.size());
            // The summary is a single paragraph with no line break, not even at its end.
            EXPECT_EQ(summary.find('\n'), std::string_view::npos);
            EXPECT_TRUE(summary.ends_with(".")) << summary;
        }
}

TEST(MenuTexts, ProjectAndTermsTextsAreOneTextInEveryLanguage) {
    struct Case {
        const char* label;
        size_t length;
    };
    // The length is checked on the first text alone; the loop then compares each language with
    // that text, so it holds for all of them.
    for (const Case c : {Case{"AboutTheProjectContent", 1428}, Case{"TAndCContent", 800}}) {
        const LanguageTexts& texts = row(c.label).texts;
        EXPECT_EQ(codePoints(texts[0]), c.length) << c.label;
        for (std::string_view t : texts) EXPECT_EQ(t, texts[0]) << c.label;
    }
    const std::string_view about = row("AboutTheProjectContent").texts[0];
    for (const char* part : {"15 thematic quests", "3-4, 4-5, 5-7 and 7 and older", "maths", "motor skills",
                             "memory tasks", "\n\n"})
        EXPECT_NE(about.find(part), std::string_view::npos) << part;
    EXPECT_TRUE(row("TAndCContent").texts[0].starts_with("Lorem ipsum"));
}

TEST(MenuTexts, StoryFactsKeepTheirLayoutExceptions) {
    // The Spanish facts have no leading line breaks here because the Little Mermaid uses them
    // bare; the other rows put the breaks in front.
    const std::string es = "Idiomas: alemán, inglés, español, croata, húngaro \n Tiempo de lectura esperado: 35 min \n";
    // This stops before the last word because its first letter differs by story: small for the
    // Little Mermaid and Cinderella, capital for the other three.
    const std::string hr = "\n\n Jezici: Njemački, Engleski, Španjolski, Hrvatski, Mađarski \n Očekivano vrijeme ";
    const std::string hu = "\n\n Nyelvek: német, angol, spanyol, horvát, magyar \n Várható olvasási idő: 35 perc \n";
    struct Case {
        const char* label;
        int language;
        std::string text;
    };
    const Case cases[] = {
        {"LittleMermaidAboutLorem", 1,
         "\n\n Languages: German, English, Spanish, Croatian, Hungarian \n Expected reading time; 25min \n "},
        {"LittleMermaidAboutLorem", 2,
         "\n\n Sprachen: Deutsch, Englisch, Spanisch, Kroatisch, Ungarisch \n Erwartete Lesezeit: 35 min \n "},
        {"LittleMermaidAboutLorem", 3, es},
        {"LittleMermaidAboutLorem", 4, hr + "čitanja; 25min \n "},
        {"LittleMermaidAboutLorem", 5, hu},
        {"CinderellaAboutLorem", 3, "\n\n " + es + " "},
        {"CinderellaAboutLorem", 4, hr + "čitanja; 25min \n "},
        {"CinderellaAboutLorem", 5, hu + " "},
        {"TheUglyDucklingAboutLorem", 4, hr + "Čitanja; 25min \n "},
        {"PussInBootsAboutLorem", 3, "\n\n " + es + " "},
        {"PussInBootsAboutLorem", 4, hr + "Čitanja; 25min \n "},
        {"SnowWhiteAboutLorem", 3, "\n\n " + es},
        {"SnowWhiteAboutLorem", 4, hr + "Čitanja; 25min \n "},
        {"SnowWhiteAboutLorem", 5, hu + " "},
    };
    // Spaces and line breaks count in this comparison, so tidying the end of a table text fails
    // it.
    for (const Case& c : cases)
        EXPECT_EQ(row(c.label).texts[c.language - 1], c.text) << c.label << " in language " << c.language;
}

TEST(UpperCase, EveryLetterOfTheFiveLanguages) {
    // ß becomes the single capital letter ẞ, not SS. Digits, punctuation and line breaks pass
    // through unchanged, and an empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"continue!", "CONTINUE!"},
        {"¡Empieza la aventura!", "¡EMPIEZA LA AVENTURA!"},
        {"Započni avanturu! čćđšž", "ZAPOČNI AVANTURU! ČĆĐŠŽ"},
        {"Indítsa el a kalandot! áéíóöőúüű", "INDÍTSA EL A KALANDOT! ÁÉÍÓÖŐÚÜŰ"},
        {"Reise beginnen! äöü ß", "REISE BEGINNEN! ÄÖÜ ẞ"},
        {"ñ 3-4\n", "Ñ 3-4\n"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(upperCased(in), out) << in;
}

TEST(UpperCase, KeepsBytesThatAreNotUtf8) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xff escape. FF never occurs in UTF-8, and the C3 at the end lacks its second byte; both are
    // kept while the letters around them are still upper-cased.
    EXPECT_EQ(upperCased("a\xff" "b\xc3"), "A\xff" "B\xc3");
    // E2 82 begins a three-byte character that z cannot complete. The two bytes stay, and z must
    // not be swallowed with them.
    EXPECT_EQ(upperCased("\xe2\x82" "z"), "\xe2\x82" "Z");
}

}  // namespace
