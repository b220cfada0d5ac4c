/*
 * Holds the menu's wording as one compile-time table, in which each row ties a LanguageManager
 * label to its texts in English, German, Spanish, Croatian and Hungarian. A cell's position is the
 * language number minus one, so that order must hold in every block. Texts that are long or shared
 * are named constants above the table, and the rows take them in as views of string literals.
 * LanguageManager reaches the table through menuTexts(), once to register its fields and again on
 * each refresh to write the labels.
 */
#include "localisation/MenuTexts.h"

#include <algorithm>

namespace {

// Fills the five cells with the same view, so the characters exist once however many languages
// point at them. It serves texts that have a single wording: the label is still rewritten on a
// language change, but with the same words. The number of arguments has to follow the number of
// languages, because nothing here repeats the text by count. Being constexpr, it can be used
// inside the constant table.
constexpr LanguageTexts sameInEvery(std::string_view text) { return {text, text, text, text, text}; }

// Rows that several labels share.
// LittleMermaidTitleTxt, LittleMermaidPageTitle
constexpr LanguageTexts kLittleMermaidTitle = {
    "Little Mermaid",
    "Die kleine Meerjungfrau",
    "La Sirenita",
    "Mala Princeza Sirena",
    "A kis hableány",
};
// CinderellaTitleTxt, CinderellaPageTitle
constexpr LanguageTexts kCinderellaTitle = {"Cinderella", "Aschenputtel", "Cenicienta", "Pepeljuga", "Hamupipőke"};
// TheUglyDucklingTitleTxt, TheUglyDucklingPageTitle
constexpr LanguageTexts kUglyDucklingTitle = {
    "The Ugly Duckling",
    "Das hässliche Entlein",
    "El patito feo",
    "Ružno pače",
    "A rút kiskacsa",
};
// PussInBootsTitleTxt, PussInBootsPageTitle
constexpr LanguageTexts kPussInBootsTitle = {
    "Puss In Boots",
    "Der gestiefelte Kater",
    "El gato con botas",
    "Mačak u čizmama",
    "Csizmás Kandúr",
};
// SnowWhiteTitleTxt, SnowWhitePageTitle
constexpr LanguageTexts kSnowWhiteTitle = {"Snow White", "Schneewittchen", "Blancanieves", "Snjeguljica", "Hófehérke"};
// LittleMermaidChooseAgeTxt, CinderellaChooseAgeTxt
constexpr LanguageTexts kChooseAge = {
    "Choose Child's age",
    "Wählen Sie das Alter des Kindes",
    "Elija la edad del niño",
    "Odaberi dob djeteta",
    "Válassza ki a gyermek életkorát",
};
// TheUglyDucklingChooseAgeTxt, PussInBootsChooseAgeTxt, SnowWhiteChooseAgeTxt
constexpr LanguageTexts kChooseAgeOtherStories = {
    "Choose Child's age",
    "Wählen Sie das Alter des Kindes",
    "Elige la edad del niño ",
    "Odaberi dob djeteta",
    "Válassza ki a gyermek életkorát",
};
// lm34bTxt, c34bTxt
constexpr LanguageTexts kAges34 = {"3-4\nyears", "3-4\nJahre", "3-4\naños", "3-4\ngod.", "3-4\névek"};
// lm45bTxt, c45bTxt
constexpr LanguageTexts kAges45 = {"4-5\nyears", "4-5\nJahre", "4-5\naños", "4-5\ngod.", "4-5\névek"};
// lm57bTxt, c57bTxt
constexpr LanguageTexts kAges57 = {"5-7\nyears", "5-7\nJahre", "5-7\naños", "5-7\ngod.", "5-7\névek"};

// The story summaries: a heading, then a sentence or two about the story.
constexpr LanguageTexts kLittleMermaidSummary = {
    "\n\nAbout The Story\n\n"
    "A little mermaid who lives deep in the sea falls in love with a brave prince. She gives away her beautiful voice "
    "to walk on land, and learns that kindness and love matter most of all.",
    "\n\nÜber die Geschichte\n\n"
    "Eine kleine Meerjungfrau wohnt tief unten im Meer und verliebt sich in einen jungen Prinzen. Sie gibt ihre "
    "wunderschöne Stimme her, um an Land laufen zu können, und lernt dabei, wie wichtig Mut, Freundschaft und ein "
    "gutes Herz sind.",
    "\n\nAcerca de la historia\n\n"
    "Una sirenita que vive en el fondo del mar se enamora de un príncipe valiente. Entrega su hermosa voz para poder "
    "caminar por la tierra y descubre que la bondad, la amistad y el valor son lo más importante.",
    "\n\nO priči\n\n"
    "Mala sirena živi duboko u moru i zaljubi se u hrabrog princa. Da bi mogla hodati po kopnu, daruje morskoj "
    "vještici svoj prekrasni glas i na kraju nauči da su dobrota, ljubav i hrabrost najvažnije od svega.",
    "\n\nA történetről\n\n"
    "A kis hableány a tenger mélyén lakik, és beleszeret egy bátor hercegbe. Csodaszép hangját adja oda, hogy a "
    "szárazföldön járhasson, és megtanulja, hogy a jóság, a szeretet és a bátorság a legfontosabb.",
};
// Adjacent literals are joined with nothing between them, so a piece that continues on the next
// line has to end in its own space, as in "she goes " and "to the king's ball". The comma after a
// language's last piece is what ends its cell: without it two languages would run together and the
// later ones would each move down by one number. The cells are retellings and not word-for-word
// translations: the German shoe is golden, while the other four are glass.
constexpr LanguageTexts kCinderellaSummary = {
    "\n\nAbout The Story\n\n"
    "Cinderella is kind to everyone, even to her mean stepsisters. With some help from her fairy godmother she goes "
    "to the king's ball, where a lost glass slipper leads the prince to her.",
    "\n\nÜber die Geschichte\n\n"
    "Aschenputtel ist zu allen freundlich, sogar zu ihren gemeinen Stiefschwestern. Mit ein bisschen Zauber darf sie "
    "doch zum großen Ball im Schloss, und ein verlorener goldener Schuh führt den Prinzen am Ende zu ihr.",
    "\n\nAcerca de la historia\n\n"
    "Cenicienta es buena con todos, incluso con sus crueles hermanastras. Con la ayuda de su hada madrina va al gran "
    "baile del palacio, donde pierde un zapatito de cristal que luego guía al príncipe hasta ella.",
    "\n\nO priči\n\n"
    "Pepeljuga je dobra prema svima, čak i prema zlim sestrama. Uz vilinu pomoć odlazi na kraljevski bal, a "
    "izgubljena staklena cipelica dovede princa do nje.",
    "\n\nA történetről\n\n"
    "Hamupipőke mindenkihez kedves, még a gonosz mostohanővéreihez is. Jóságos tündérkeresztanyja segítségével elmegy "
    "a királyi bálba, ahol egy elveszett üvegcipő vezeti hozzá a jóképű, fiatal herceget.",
};
// The heading is part of the same string as the story, set off by a blank line on either side, so
// one label shows both and a heading can't be changed without touching this cell. Language 4, for
// example, reads the fourth cell, which starts with "O priči" and goes on with "Malo pače". The
// facts about languages and reading time are not here; they belong to a second label,
// TheUglyDucklingAboutLorem.
constexpr LanguageTexts kUglyDucklingSummary = {
    "\n\nAbout The Story\n\n"
    "A little duckling looks different from his brothers and sisters, and everybody makes fun of him. After a long, "
    "cold winter he finds out that he has grown into a beautiful white swan.",
    "\n\nÜber die Geschichte\n\n"
    "Ein kleines Entlein sieht anders aus als seine Geschwister, und alle lachen es aus. Nach einem langen, einsamen "
    "Winter merkt es, dass aus ihm ein wunderschöner weißer Schwan geworden ist.",
    "\n\nAcerca de la historia\n\n"
    "Un patito es diferente a sus hermanos y todos se ríen de él. Tras un largo y solitario invierno, descubre que se "
    "ha convertido en un hermoso cisne blanco.",
    "\n\nO priči\n\n"
    "Malo pače izgleda drukčije od svoje braće i sestara, pa mu se svi rugaju. Nakon duge i hladne zime otkrije da je "
    "postao prekrasni bijeli labud.",
    "\n\nA történetről\n\n"
    "Egy kiskacsa másképp néz ki, mint a testvérei, ezért mindenki csúfolja és kineveti. Egy hosszú, magányos tél "
    "után rájön, hogy gyönyörű, fehér hattyúvá nőtt, és végre megtalálja az igazi helyét.",
};
// Each language names the villain in its own way: an ogre in English and Spanish, a sorcerer in
// German, a giant in Croatian and Hungarian. A change to one cell therefore needn't be carried
// into the others word for word. What has to stay the same is the shape: a heading between blank
// lines, then the story, and five cells in the order of the language numbers.
constexpr LanguageTexts kPussInBootsSummary = {
    "\n\nAbout The Story\n\n"
    "A clever cat in a pair of fancy boots helps his poor young master. With bright ideas and lots of courage, he "
    "tricks a scary ogre and wins his master a grand castle.",
    "\n\nÜber die Geschichte\n\n"
    "Ein schlauer Kater in Stiefeln hilft seinem armen Herrn. Mit klugen Ideen und viel Mut überlistet er einen bösen "
    "Zauberer und gewinnt für seinen Herrn ein prächtiges Schloss.",
    "\n\nAcerca de la historia\n\n"
    "Un gato listo con unas botas elegantes ayuda a su pobre dueño. Con ingenio y mucha valentía engaña a un ogro muy "
    "temible y le consigue un castillo.",
    "\n\nO priči\n\n"
    "Pametni mačak u lijepim čizmama pomaže svom siromašnom mladom gospodaru. Svojom domišljatošću i velikom "
    "hrabrošću nadmudri strašnog diva i za gospodara osvoji dvorac.",
    "\n\nA történetről\n\n"
    "Egy okos kandúr szép csizmában segít szegény, fiatal gazdájának. Ügyes ötleteivel és nagy bátorsággal túljár egy "
    "félelmetes óriás eszén, és egy kastélyt szerez a gazdájának.",
};
// The cells differ in length, and the German one takes three pieces of source text where the
// Croatian takes two. The number of pieces has no meaning, since only the commas separate
// languages. Line breaks in the source add none to the label either: the only breaks a reader sees
// are the "\n" pairs around the heading, and the rest is left to the label's own wrapping.
constexpr LanguageTexts kSnowWhiteSummary = {
    "\n\nAbout The Story\n\n"
    "Snow White runs away from her jealous stepmother and finds a new home with seven friendly dwarfs in the forest. "
    "When a poisoned apple puts her to sleep, true friendship and love wake her.",
    "\n\nÜber die Geschichte\n\n"
    "Schneewittchen flieht vor ihrer eifersüchtigen Stiefmutter in den dunklen Wald und findet bei den sieben Zwergen "
    "ein neues Zuhause. Als ein vergifteter Apfel sie in tiefen Schlaf versetzt, wecken sie wahre Freundschaft und "
    "Liebe auf.",
    "\n\nAcerca de la historia\n\n"
    "Blancanieves escapa de su celosa madrastra y encuentra un hogar con siete enanitos amables en el bosque. Cuando "
    "una manzana envenenada la hace dormir, la amistad y el amor verdadero la despiertan.",
    "\n\nO priči\n\n"
    "Snjeguljica pobjegne od zle maćehe i nađe novi dom kod sedam veselih patuljaka u šumi. Kada je otrovna jabuka "
    "uspava, probudi je prava ljubav.",
    "\n\nA történetről\n\n"
    "Hófehérke elmenekül irigy mostohája elől, és a hét vidám törpénél talál otthonra az erdőben. Mikor egy mérgezett "
    "alma mély álomba ejti, az igaz szeretet újra felébreszti.",
};

// The facts under each story's summary. Within a language they are the same for every story,
// except for a few story pages whose layout differs slightly: those cells are written out.
constexpr LanguageTexts kFacts = {
    "\n\n Languages: German, English, Spanish, Croatian, Hungarian \n Expected reading time; 25min \n ",
    "\n\n Sprachen: Deutsch, Englisch, Spanisch, Kroatisch, Ungarisch \n Erwartete Lesezeit: 35 min \n ",
    "\n\n Idiomas: alemán, inglés, español, croata, húngaro \n Tiempo de lectura esperado: 35 min \n ",
    "\n\n Jezici: Njemački, Engleski, Španjolski, Hrvatski, Mađarski \n Očekivano vrijeme čitanja; 25min \n ",
    "\n\n Nyelvek: német, angol, spanyol, horvát, magyar \n Várható olvasási idő: 35 perc \n ",
};
// Croatian with a capital Č.
constexpr std::string_view kCroatianFactsCapital =
    "\n\n Jezici: Njemački, Engleski, Španjolski, Hrvatski, Mađarski \n Očekivano vrijeme Čitanja; 25min \n ";

// Three cells are taken from kFacts, so an edit there reaches this story in English, German and
// Croatian. The Spanish and Hungarian cells are separate literals and have to be edited by hand.
// The Spanish one lacks the two line breaks and the space at the start, and the space after the
// last line break; the Hungarian one lacks only that last space. A new Spanish reading time, for
// instance, has to be entered in kFacts, here and in kSnowWhiteFacts to reach all five stories.
constexpr LanguageTexts kLittleMermaidFacts = {
    kFacts[0],
    kFacts[1],
    "Idiomas: alemán, inglés, español, croata, húngaro \n Tiempo de lectura esperado: 35 min \n",
    kFacts[3],
    "\n\n Nyelvek: német, angol, spanyol, horvát, magyar \n Várható olvasási idő: 35 perc \n",
};
// This story uses the shared facts unchanged in all five languages, so an edit to any cell of
// kFacts shows on its page. The separate name keeps the table row in the same form as the other
// stories' rows, and gives this page a place to differ without changing kFacts for the rest.
constexpr LanguageTexts kCinderellaFacts = kFacts;
// Only the cell at index 3, Croatian, is replaced; the others follow kFacts. The replacement
// differs from kFacts[3] in a single letter, "Čitanja" in place of "čitanja", so any other change
// to the Croatian facts has to be made in both strings. Otherwise the Little Mermaid and
// Cinderella pages would show one wording and the remaining three stories another.
constexpr LanguageTexts kUglyDucklingFacts = {kFacts[0], kFacts[1], kFacts[2], kCroatianFactsCapital, kFacts[4]};
// A copy of the whole block above, so a cell changed for the Ugly Duckling changes for Puss in
// Boots too. If the two pages ever need different facts, this one has to list its own five cells,
// as the blocks around it do.
constexpr LanguageTexts kPussInBootsFacts = kUglyDucklingFacts;
// Two cells leave the shared facts here. The Spanish one keeps the line breaks at the start,
// unlike the Little Mermaid's, but drops the space after the last line break, so neither of those
// two literals can stand in for the other. The Croatian one is the string with the capital letter
// that the Ugly Duckling and Puss in Boots also use. English, German and Hungarian follow kFacts.
constexpr LanguageTexts kSnowWhiteFacts = {
    kFacts[0],
    kFacts[1],
    "\n\n Idiomas: alemán, inglés, español, croata, húngaro \n Tiempo de lectura esperado: 35 min \n",
    kCroatianFactsCapital,
    kFacts[4],
};

// Passed through sameInEvery, so this English text appears whichever language is chosen. Its four
// paragraphs are divided by "\n\n"; the other source line ends are only joins, and each needs the
// space before its closing quote. The text repeats facts that the table states elsewhere, such as
// the age groups 3-4, 4-5, 5-7 and 7 and older, and the five languages. Nothing links the two, so
// a new age group or language has to be written in here as well.
constexpr std::string_view kAboutTheProject =
    "This interactive picture book brings well-loved fairy tales to life for young children. Every story is read "
    "aloud page by page, and along the way the child meets about 15 thematic quests per story. The quests are adapted "
    "to four age groups, 3-4, 4-5, 5-7 and 7 and older, so that every child finds challenges that feel just right. "
    "They range from maths and counting to motor skills such as dragging, sorting and colouring, and on to listening "
    "games, recognising emotions, finding hidden pictures and memory tasks.\n\n"
    "Our aim is to make reading together a joyful everyday habit. Each story becomes a small, gentle adventure in "
    "which children practise attention, memory, language and fine motor skills through play, at their own pace. The "
    "quests are short and friendly: there are no scores to compare, and a child can always try again or simply read "
    "on.\n\n"
    "The picture book is made for children from three to eight years old and for the grown-ups who read with them: "
    "parents, grandparents, older brothers and sisters, and teachers and educators in kindergartens and schools. The "
    "menus and the narration are available in English, German, Spanish, Croatian and Hungarian, so families who speak "
    "more than one language at home can enjoy the same stories in each of them.\n\n"
    "We hope that these stories will spark curiosity, invite conversations about feelings and friendship, and leave "
    "every young reader with the wish to open the next page.";

constexpr std::string_view kTermsFiller =
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et dolore "
    "magna aliqua. Ut enim ad minima veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo "
    "consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla "
    "pariatur. Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt mollit anim id est "
    "laborum. Sed ut perspiciatis unde omnis iste natus error sit voluptatem accusantium doloremque laudantium, totam "
    "rem aperiam, eaque ipsa quae ab illo inventore veritatis et quasi architecto beatae vitae dicta sunt explicabo. "
    "Nemo enim ipsam voluptatem quia voluptas sit aspernatur aut odit aut fugit, sed quia consequuntur dolores eos "
    "qui ratione sequi nesciunt.";

// The name and the member are spelt once, so they cannot drift apart.
#define LABEL(name) #name, &LanguageManager::name

// Row order is the order in which fields are registered and labels written. LABEL supplies a row's
// first two values, the name and the member pointer; the texts, the rule and the size source
// follow by position, which is why GDPRHyperTxt spells out AsWritten before naming its source. The
// greetings end in a space because the name is appended directly: "Hallo " and "Anna" give "Hallo
// Anna". c7bTxt and lm7bTxt can't share a block, as their Croatian cells differ by one space. Too
// many rows fail to compile, and too few trip the static_assert below.
constexpr std::array<MenuText, kMenuTextCount> kMenuTexts = {{
    {LABEL(weclomeTxtOne), {"Welcome!", "Willkommen!", "¡Bienvenidas!", "Dobrodošli!", "Üdvözöljük!"}},
    {LABEL(weclomeTxtTwo),
     {"Select language!",
      "Sprache auswählen",
      "Elige un idioma",
      "Odaberi jezik!",
      "Válasszon nyelvet"}},
    {LABEL(weclomeTxtThree),
     {"Don't worry, you will be able to change it later.",
      "Keine Sorge, Sie können es später ändern.",
      "No se preocupe, podrá cambiarlo más tarde.",
      "Ne brini, moći ćeš ga promijeniti kasnije.",
      "Ne aggódjon, később megváltoztathatja."}},
    {LABEL(confirmTxt), {"continue!", "Fortsetzen!", "Continuar!", "Nastavi!", "Tovább!"}, TextRule::UpperCase},
    // The link ends the data notice's sentence on the name page, so it matches the notice's size.
    {LABEL(GDPRHyperTxt), {"GDPR Compliance", "DSGVO", "GDPR", "GDPR", "GDPR"}, TextRule::AsWritten,
     &LanguageManager::costumizeTxtThree},
    {LABEL(costumizeTxtOne),
     {"Costumize experience",
      "Erfahrung anpassen",
      "Personaliza la experiencia",
      "Prilagodi iskustvo",
      "Testreszabhatja az élményt"}},
    {LABEL(costumizeTxtTwo),
     {"Let us know the first name of your child",
      "Teilen Sie uns den Vornamen Ihres Kindes mit?",
      "¿Háganos saber el nombre de su hijo?",
      "Napiši nam ime tvog djeteta.",
      "Mondja meg gyermekének keresztnevét?"}},
    {LABEL(costumizeTxtThree),
     {"I agree to use my personal data. Read more about GDPR compliance: ",
      "Ich bin damit einverstanden, meine persönlichen Daten persönlich zu verwenden. "
      "Lesen Sie mehr über die Einhaltung der DSGVO: ",
      "Acepto el uso personal de mis datos personales. Leer más sobre el cumplimiento de GDPR: ",
      "Pristajem dati svoje osobne podatke. Pročitajte više o usklađenosti s GDPR-om: ",
      "Beleegyezem, hogy személyes adataimat felhasználjam. További információ a GDPR betartásáról: "}},
    {LABEL(startJourneyButtonTxt),
     {"start journey!", "Reise beginnen!", "¡Empieza la aventura!", "Započni avanturu!", "Indítsa el a kalandot!"},
     TextRule::UpperCase},
    {LABEL(helloTxt), {"Hello there ", "Hallo ", "Hola ", "Pozdrav ", "Szia "}, TextRule::GreetingAndName},
    {LABEL(whatStoryTxt),
     {"What story do you want to read today?",
      "Welche Geschichte möchtest du heute hören?",
      "¿Qué historia quieres leer hoy??",
      "Koju priču želiš danas čitati?",
      "Melyik mesét szeretnéd ma elolvasni?"}},
    {LABEL(LittleMermaidTitleTxt), kLittleMermaidTitle},
    {LABEL(CinderellaTitleTxt), kCinderellaTitle},
    {LABEL(TheUglyDucklingTitleTxt), kUglyDucklingTitle},
    {LABEL(PussInBootsTitleTxt), kPussInBootsTitle},
    {LABEL(SnowWhiteTitleTxt), kSnowWhiteTitle},
    {LABEL(LittleMermaidPageTitle), kLittleMermaidTitle},
    {LABEL(LittleMermaidChooseAgeTxt), kChooseAge},
    {LABEL(LittleMermaidAboutTxt), kLittleMermaidSummary},
    {LABEL(LittleMermaidAboutLorem), kLittleMermaidFacts},
    {LABEL(lm34bTxt), kAges34},
    {LABEL(lm45bTxt), kAges45},
    {LABEL(lm57bTxt), kAges57},
    {LABEL(lm7bTxt), {"7+\nyears", "7+\nJahre", "7+\naños", "7+\ngod.", "7+\névek"}},
    {LABEL(CinderellaPageTitle), kCinderellaTitle},
    {LABEL(CinderellaChooseAgeTxt), kChooseAge},
    {LABEL(CinderellaAboutTxt), kCinderellaSummary},
    {LABEL(CinderellaAboutLorem), kCinderellaFacts},
    {LABEL(c34bTxt), kAges34},
    {LABEL(c45bTxt), kAges45},
    {LABEL(c57bTxt), kAges57},
    {LABEL(c7bTxt), {"7+\nyears", "7+\nJahre", "7+\naños", "7+\n god.", "7+\névek"}},
    {LABEL(TheUglyDucklingPageTitle), kUglyDucklingTitle},
    {LABEL(TheUglyDucklingChooseAgeTxt), kChooseAgeOtherStories},
    {LABEL(TheUglyDucklingAboutTxt), kUglyDucklingSummary},
    {LABEL(TheUglyDucklingAboutLorem), kUglyDucklingFacts},
    {LABEL(PussInBootsPageTitle), kPussInBootsTitle},
    {LABEL(PussInBootsChooseAgeTxt), kChooseAgeOtherStories},
    {LABEL(PussInBootsAboutTxt), kPussInBootsSummary},
    {LABEL(PussInBootsAboutLorem), kPussInBootsFacts},
    {LABEL(SnowWhitePageTitle), kSnowWhiteTitle},
    {LABEL(SnowWhiteChooseAgeTxt), kChooseAgeOtherStories},
    {LABEL(SnowWhiteAboutTxt), kSnowWhiteSummary},
    {LABEL(SnowWhiteAboutLorem), kSnowWhiteFacts},
    {LABEL(SuggestedPageTitle),
     {"Thank yor for ending this story!",
      "Danke, dass du diese Geschichte beendet hast!",
      "¡Gracias por terminar esta historia!",
      "Hvala što si završio/la priču",
      "Köszönjük, hogy befejezted ezt a történetet!"}},
    {LABEL(SuggestedPageSubTxt),
     {"Maybe you're interested in the following",
      "Vielleicht interessieren Sie sich für Folgendes?",
      "¿Quizás te interese lo siguiente?",
      "Možda će ti nešto od ponuđenog biti interesantno",
      "Talán érdekelnek a következők?"}},
    {LABEL(SuggestedPageFirstSuggestedStoryTxt),
     {"Cinderella",
      "Aschenputtel",
      "Cenicienta",
      "Uspavana Ljepotica",
      "Hamupipőke"}},
    {LABEL(SuggestedPageSecondSuggestedStoryTxt), {"The Three Little Piglets", "", "", "Tri Prašćića", ""}},
    {LABEL(SuggestedPageThirdSuggestedStoryTxt), {"The Frog Prince", "", "", "Princ Žabac", ""}},
    {LABEL(PageTitleLabel), {"Settings", "Die Einstellungen", "Configuraciones", "Postavke", "Beállítások"}},
    {LABEL(ChildNameLabel), {"Child Name", "Kindername", "Nombre de niño", "Ime djeteta", "Gyermek neve"}},
    {LABEL(LanguageLabel),
     {"Selected Language",
      "Ausgewählte Sprache",
      "Idioma seleccionado",
      "Odabran jezik",
      "Kiválasztott nyelv"}},
    {LABEL(TAndCLabel),
     {"Terms and Conditions",
      "Geschäftsbedingungen",
      "Términos y Condiciones",
      "Uvjeti korištenja",
      "Felhasználási feltételek"}},
    {LABEL(ProjectWebLabel),
     {"Privacy Policy",
      "Datenschutz-Bestimmungen",
      "Política de privacidad",
      "Politika Privatnosti ",
      "Adatvédelmi irányelvek"}},
    {LABEL(AboutTheProjectLabel),
     {"About the Project",
      "Über das Projekt",
      "Sobre el proyecto",
      "O projektu",
      "A projektről"}},
    {LABEL(AboutTheProjectContent), sameInEvery(kAboutTheProject)},
    {LABEL(SubLanguageLabel), {"Language", "Sprache", "Idioma", "Jezik", "Nyelv"}},
    {LABEL(SubPromptActionLabel),
     {"Select language",
      "Sprache auswählen",
      "Idioma seleccionado",
      "Odaberi jezik",
      "Válasszon nyelvet"}},
    {LABEL(CostumizeExpTxtLabel), {"Child name", "Kindername", "Nombre de niño", "Ime djeteta", "Gyermek neve"}},
    {LABEL(FirstNameLabel), {"First name of your child", "", "", "", ""}},
    {LABEL(TAndCpageLabel),
     {"Terms and Condition",
      "Geschäftsbedingungen",
      "Términos y Condiciones",
      "Uvijeti korištenja",
      "Felhasználási feltételek"}},
    // Last on every refresh.
    {LABEL(TAndCContent), sameInEvery(kTermsFiller)},
}};

#undef LABEL

// A row left out would leave an empty row at the end of the array.
static_assert(std::ranges::all_of(kMenuTexts, [](const MenuText& row) { return row.field != nullptr; }));

}  // namespace

// The span points straight at the constant array, so it stays valid for the whole run, costs
// nothing to return and gives callers read-only rows. The array is built at compile time, which
// lets LanguageManager's registration call this during static initialisation, whatever the order
// in which source files are initialised. The row count is part of the return type, so it and the
// array have to agree on kMenuTextCount or the code won't compile.
std::span<const MenuText, kMenuTextCount> menuTexts() { return kMenuTexts; }
