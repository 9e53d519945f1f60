/*
 * Builds the demo dictionary, thesaurus and voice library as dictionary plans and turns each into
 * bytes with BuildDictionary. Dictionary makes a full entry from each row of the base-word table
 * and, for verbs and nouns, appends regular-form entries right after it; Thesaurus makes a
 * word-list entry from each related-word row. WriteDemoVoices merges the base words and the
 * drill's headwords into one sorted list and asks SpeakToMp3 for audio and timings. When none come
 * back it falls back to evenly spaced silent slots and a silent MP3, and the voice entries point
 * into that audio by millisecond ranges.
 */
#include "tools/qelgen/demo_dictionary.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "tools/qelgen/container.h"
#include "tools/qelgen/dictionary_builder.h"
#include "tools/qelgen/demo.h"
#include "tools/qelgen/demo_drill.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/speech.h"

namespace vane::qelgen {
namespace {

// Chooses which regular forms Dictionary appends after an entry: three for Verb (-s, -ed, -ing),
// one for Noun (-s), and none for Adjective or Name.
enum class WordClass { Verb, Noun, Adjective, Name };

// A base word: its transcription in the phonetic font's byte codes, its
// definition lines, and optionally an example, a note, a synonym and an
// antonym. Verbs and nouns also bring their regular forms.
struct BaseWord {
    // Rows are filled by position, so a row that wants a later field writes nullptr for each
    // optional field before it. Fields a row leaves out stay nullptr, and Dictionary skips those.
    const char16_t* word;
    WordClass wordClass;
    // Narrow bytes, unlike the other text fields, and stored unchanged into the entry's phonetic
    // field.
    const char* phonetic;
    const char16_t* definition;
    const char16_t* secondDefinition = nullptr;
    const char16_t* example = nullptr;
    // Read only together with example: Dictionary stores the two as one example pair and never
    // looks at translation when example is nullptr.
    const char16_t* translation = nullptr;
    const char16_t* note = nullptr;
    const char16_t* synonym = nullptr;
    const char16_t* antonym = nullptr;
};

using enum WordClass;

// A worked case of the positional fields: the pull row gives nullptr for secondDefinition,
// example, translation, note and synonym, so only its antonym push is set. Synonyms and antonyms
// are kept as plain strings; nothing here checks that they name another row.
constexpr BaseWord kBaseWords[] = {
    // Verbs: -s, -ed and -ing are added as they are.
    {u"walk", Verb, "`wC:k", u"v. 走；步行", nullptr, u"I walk to school every day.", u"我每天走路上学。"},
    {u"talk", Verb, "`tC:k", u"v. 说话；交谈", nullptr, u"We talked for an hour.", u"我们谈了一个小时。"},
    {u"play", Verb, "`pleI", u"v. 玩；打(球)", u"v. 演奏", u"The boys play football after school.", u"男孩们放学后踢足球。"},
    {u"open", Verb, "`@Up@n", u"v. 打开", nullptr, u"Please open the window.", u"请打开窗户。", nullptr, nullptr, u"close"},
    {u"help", Verb, "`help", u"v. 帮助", nullptr, u"Can you help me?", u"你能帮我吗？"},
    {u"work", Verb, "`wR:k", u"v. 工作", nullptr, u"My father works in a bank.", u"我父亲在银行工作。"},
    {u"look", Verb, "`lUk", u"v. 看；瞧", nullptr, u"Look at the blackboard.", u"看黑板。", u"look at 看（强调看的动作），look for 寻找（强调找的过程，找到了用 find），look after 照顾，look up 在词典里查单词。"},
    {u"call", Verb, "`kC:l", u"v. 打电话", u"v. 称呼；叫", u"I will call you tomorrow.", u"我明天给你打电话。"},
    {u"ask", Verb, "`A:sk", u"v. 问；请求", nullptr, u"May I ask a question?", u"我可以问个问题吗？", nullptr, nullptr, u"answer"},
    {u"listen", Verb, "`lIs@n", u"v. 听", nullptr, u"Listen to the tape.", u"听录音。", u"listen to 后接宾语"},
    {u"answer", Verb, "`A:ns@", u"v. 回答", nullptr, u"Answer my question, please.", u"请回答我的问题。", nullptr, nullptr, u"ask"},
    {u"learn", Verb, "`lR:n", u"v. 学习；学会", nullptr, u"We learn English at school.", u"我们在学校学英语。", u"过去式和过去分词也作 learnt；learn 强调学会知识或技能，study 强调学习的过程，如：We study hard and learn a lot. 我们努力学习，学到很多。", u"study"},
    {u"start", Verb, "`stA:t", u"v. 开始", nullptr, u"The class starts at eight.", u"八点开始上课。", nullptr, u"begin", u"finish"},
    {u"visit", Verb, "`vIzIt", u"v. 拜访；参观", nullptr, u"We visited the museum.", u"我们参观了博物馆。"},
    {u"jump", Verb, "`JVmp", u"v. 跳"},
    {u"clean", Verb, "`kli:n", u"v. 打扫；弄干净", nullptr, u"Clean your room.", u"打扫你的房间。"},
    {u"cook", Verb, "`kUk", u"v. 烹调；做饭"},
    {u"paint", Verb, "`peInt", u"v. 油漆；绘画"},
    {u"need", Verb, "`ni:d", u"v. 需要", nullptr, u"I need your help.", u"我需要你的帮助。"},
    {u"want", Verb, "`wQnt", u"v. 想要", nullptr, nullptr, nullptr, nullptr, u"wish"},
    {u"turn", Verb, "`tR:n", u"v. 转动；转向", nullptr, u"Turn left at the corner.", u"在拐角处向左转。"},
    {u"rain", Verb, "`reIn", u"v. 下雨", nullptr, u"It rained all day.", u"下了一整天雨。"},
    {u"kick", Verb, "`kIk", u"v. 踢"},
    {u"pull", Verb, "`pUl", u"v. 拉；拖", nullptr, nullptr, nullptr, nullptr, nullptr, u"push"},
    {u"point", Verb, "`pCInt", u"v. 指；指向"},
    {u"park", Verb, "`pA:k", u"v. 停车"},
    {u"pack", Verb, "`pBk", u"v. 包装；打包"},
    {u"rest", Verb, "`rest", u"v. 休息"},
    {u"return", Verb, "rI`tR:n", u"v. 返回；归还", nullptr, u"Return the book on time.", u"按时还书。"},
    {u"fill", Verb, "`fIl", u"v. 装满；填写"},
    {u"climb", Verb, "`klaIm", u"v. 攀登；爬"},
    {u"count", Verb, "`kaUnt", u"v. 数；计算"},
    {u"print", Verb, "`prInt", u"v. 印刷；打印"},
    {u"laugh", Verb, "`lA:f", u"v. 笑", nullptr, u"Don't laugh at him.", u"别嘲笑他。", nullptr, nullptr, u"cry"},
    {u"mark", Verb, "`mA:k", u"v. 做记号；批改"},
    {u"end", Verb, "`end", u"v. 结束", nullptr, nullptr, nullptr, nullptr, u"finish", u"start"},
    {u"add", Verb, "`Bd", u"v. 加；增加"},
    {u"act", Verb, "`Bkt", u"v. 行动；表演"},
    {u"check", Verb, "`Kek", u"v. 检查；核对"},
    {u"collect", Verb, "k@`lekt", u"v. 收集", nullptr, u"He collects stamps.", u"他集邮。"},
    {u"enjoy", Verb, "In`JCI", u"v. 享受；喜爱", nullptr, u"Enjoy your meal.", u"请慢用。"},
    {u"follow", Verb, "`fQl@U", u"v. 跟随；听从", nullptr, u"Follow me, please.", u"请跟我来。"},
    {u"join", Verb, "`JCIn", u"v. 参加；加入"},
    {u"land", Verb, "`lBnd", u"v. 着陆；降落"},
    {u"lift", Verb, "`lIft", u"v. 举起；抬起"},
    {u"thank", Verb, "`TBNk", u"v. 感谢", nullptr, u"Thank you very much.", u"非常感谢你。"},
    {u"wait", Verb, "`weIt", u"v. 等待", nullptr, u"Wait for me at the gate.", u"在门口等我。", u"wait for 等候"},
    {u"belong", Verb, "bI`lQN", u"v. 属于", nullptr, nullptr, nullptr, u"belong to 后接名词或代词"},
    {u"borrow", Verb, "`bQr@U", u"v. 借(入)", nullptr, u"May I borrow your pen?", u"我可以借你的钢笔吗？", nullptr, nullptr, u"lend"},
    {u"cover", Verb, "`kVv@", u"v. 覆盖"},
    {u"explain", Verb, "Ik`spleIn", u"v. 解释；说明"},
    {u"happen", Verb, "`hBp@n", u"v. 发生", nullptr, u"What happened?", u"发生了什么事？"},
    {u"remember", Verb, "rI`memb@", u"v. 记得", nullptr, u"I remember his name.", u"我记得他的名字。", nullptr, nullptr, u"forget"},
    // Nouns: -s is added as it is.
    {u"book", Noun, "`bUk", u"n. 书", nullptr, u"This is my book.", u"这是我的书。"},
    {u"pen", Noun, "`pen", u"n. 钢笔"},
    {u"desk", Noun, "`desk", u"n. 书桌"},
    {u"door", Noun, "`dC:", u"n. 门"},
    {u"window", Noun, "`wInd@U", u"n. 窗户"},
    {u"table", Noun, "`teIb@l", u"n. 桌子", u"n. 表格"},
    {u"chair", Noun, "`Ke@", u"n. 椅子"},
    {u"apple", Noun, "`Bp@l", u"n. 苹果", nullptr, u"An apple a day keeps the doctor away.", u"一天一苹果，医生远离我。"},
    {u"bird", Noun, "`bR:d", u"n. 鸟"},
    {u"boat", Noun, "`b@Ut", u"n. 小船"},
    {u"car", Noun, "`kA:", u"n. 汽车"},
    {u"cat", Noun, "`kBt", u"n. 猫"},
    {u"dog", Noun, "`dQg", u"n. 狗"},
    {u"flower", Noun, "`flaU@", u"n. 花"},
    {u"friend", Noun, "`frend", u"n. 朋友", nullptr, u"A friend in need is a friend indeed.", u"患难见真情。"},
    {u"garden", Noun, "`gA:d@n", u"n. 花园"},
    {u"girl", Noun, "`gR:l", u"n. 女孩", nullptr, nullptr, nullptr, nullptr, nullptr, u"boy"},
    {u"boy", Noun, "`bCI", u"n. 男孩", nullptr, nullptr, nullptr, nullptr, nullptr, u"girl"},
    {u"hand", Noun, "`hBnd", u"n. 手"},
    {u"head", Noun, "`hed", u"n. 头"},
    {u"house", Noun, "`haUs", u"n. 房子"},
    {u"lake", Noun, "`leIk", u"n. 湖"},
    {u"letter", Noun, "`let@", u"n. 信", u"n. 字母"},
    {u"map", Noun, "`mBp", u"n. 地图"},
    {u"mountain", Noun, "`maUntIn", u"n. 山"},
    {u"river", Noun, "`rIv@", u"n. 河；江"},
    {u"road", Noun, "`r@Ud", u"n. 路；道路"},
    {u"school", Noun, "`sku:l", u"n. 学校", nullptr, u"School begins in September.", u"学校九月开学。"},
    {u"song", Noun, "`sQN", u"n. 歌曲"},
    {u"star", Noun, "`stA:", u"n. 星星", u"n. 明星"},
    {u"student", Noun, "`stju:d@nt", u"n. 学生", nullptr, nullptr, nullptr, nullptr, u"pupil", u"teacher"},
    {u"teacher", Noun, "`ti:K@", u"n. 教师；老师", nullptr, u"Our teacher is very kind.", u"我们的老师很和蔼。", nullptr, nullptr, u"student"},
    {u"tree", Noun, "`tri:", u"n. 树"},
    {u"word", Noun, "`wR:d", u"n. 单词；话"},
    {u"animal", Noun, "`BnIm@l", u"n. 动物"},
    {u"bag", Noun, "`bBg", u"n. 包；袋"},
    {u"cup", Noun, "`kVp", u"n. 杯子"},
    {u"egg", Noun, "`eg", u"n. 蛋"},
    {u"farm", Noun, "`fA:m", u"n. 农场"},
    {u"hat", Noun, "`hBt", u"n. 帽子"},
    // Adjectives.
    {u"big", Adjective, "`bIg", u"adj. 大的", nullptr, u"What a big house!", u"多大的房子啊！", nullptr, u"large", u"small"},
    {u"small", Adjective, "`smC:l", u"adj. 小的", nullptr, nullptr, nullptr, nullptr, u"little", u"big"},
    {u"happy", Adjective, "`hBpi", u"adj. 快乐的；幸福的", nullptr, u"Happy birthday!", u"生日快乐！", nullptr, u"glad", u"sad"},
    {u"sad", Adjective, "`sBd", u"adj. 伤心的", nullptr, nullptr, nullptr, nullptr, nullptr, u"happy"},
    {u"hot", Adjective, "`hQt", u"adj. 热的", nullptr, u"It is hot today.", u"今天很热。", nullptr, u"warm", u"cold"},
    {u"cold", Adjective, "`k@Uld", u"adj. 冷的", nullptr, nullptr, nullptr, nullptr, u"cool", u"hot"},
    {u"new", Adjective, "`nju:", u"adj. 新的", nullptr, nullptr, nullptr, nullptr, nullptr, u"old"},
    {u"old", Adjective, "`@Uld", u"adj. 老的；年老的", u"adj. 旧的", u"How old are you?", u"你多大了？", nullptr, nullptr, u"young"},
    {u"good", Adjective, "`gUd", u"adj. 好的", nullptr, u"Good morning!", u"早上好！", u"比较级 better，最高级 best", u"fine", u"bad"},
    {u"bad", Adjective, "`bBd", u"adj. 坏的；不好的", nullptr, nullptr, nullptr, u"比较级 worse，最高级 worst", nullptr, u"good"},
    {u"fast", Adjective, "`fA:st", u"adj. 快的", nullptr, nullptr, nullptr, nullptr, u"quick", u"slow"},
    {u"slow", Adjective, "`sl@U", u"adj. 慢的", nullptr, nullptr, nullptr, nullptr, nullptr, u"fast"},
    {u"long", Adjective, "`lQN", u"adj. 长的", nullptr, nullptr, nullptr, nullptr, nullptr, u"short"},
    {u"short", Adjective, "`FC:t", u"adj. 短的；矮的", nullptr, nullptr, nullptr, nullptr, nullptr, u"long"},
    {u"early", Adjective, "`R:li", u"adj. 早的", nullptr, u"He is an early riser.", u"他起得早。", nullptr, nullptr, u"late"},
    {u"late", Adjective, "`leIt", u"adj. 晚的；迟的", nullptr, u"Don't be late.", u"别迟到。", nullptr, nullptr, u"early"},
    {u"easy", Adjective, "`i:zi", u"adj. 容易的", nullptr, nullptr, nullptr, nullptr, u"simple", u"hard"},
    {u"hard", Adjective, "`hA:d", u"adj. 困难的", u"adj. 硬的", nullptr, nullptr, nullptr, u"difficult", u"easy"},
    {u"young", Adjective, "`jVN", u"adj. 年轻的", nullptr, nullptr, nullptr, nullptr, nullptr, u"old"},
    {u"quick", Adjective, "`kwIk", u"adj. 快的；迅速的", nullptr, nullptr, nullptr, nullptr, u"fast", u"slow"},
    {u"glad", Adjective, "`glBd", u"adj. 高兴的", nullptr, u"Glad to meet you.", u"见到你很高兴。", nullptr, u"happy"},
    // A word longer than a line of the small screens, with a transcription to match.
    {u"supercalifragilisticexpialidocious", Adjective, ",su:p@,kBlI,frBJI,lIstIk,ekspi,BlI`d@UF@s", u"adj. 好得不得了的；奇妙的（儿童歌曲里造出的长词）", nullptr, u"The show was supercalifragilisticexpialidocious!", u"这场演出真是好极了！"},
    // Names, written with a capital.
    {u"English", Name, "`INglIF", u"n. 英语", u"adj. 英国的", u"Do you speak English?", u"你说英语吗？"},
    {u"Monday", Name, "`mVndeI", u"n. 星期一"},
    {u"Friday", Name, "`fraIdeI", u"n. 星期五"},
    {u"Sunday", Name, "`sVndeI", u"n. 星期日"},
    {u"London", Name, "`lVnd@n", u"n. 伦敦"},
    {u"China", Name, "`KaIn@", u"n. 中国"},
};

// Appends one derived entry at the end of dictionary.words. Its headword is base.word + ending and
// its single definition is base.word + meaning, with no transcription, example or other fields.
// For play with ending ed this gives the headword played, defined as "play 的过去式和过去分词".
void AddForm(DictionaryPlan& dictionary, const BaseWord& base, const char16_t* ending,
             const char16_t* meaning) {
    DictWord form;
    form.headword = std::u16string(base.word) + ending;
    form.fields.definitions.push_back(std::u16string(base.word) + meaning);
    dictionary.words.push_back(std::move(form));
}

// Walks the table in its own order and pushes each base entry before its forms. A verb like walk
// yields walk, walks, walked, walking in that order, and a noun like book yields book, books.
// Endings are glued on without any spelling change.
DictionaryPlan Dictionary() {
    DictionaryPlan dictionary;
    dictionary.bucketSize = 12;
    for (const BaseWord& base : kBaseWords) {
        DictWord word;
        word.headword = base.word;
        DictFields& fields = word.fields;
        fields.phonetic = base.phonetic;
        // The first definition is always present; secondDefinition adds a second line only when
        // the row sets it, as play does.
        fields.definitions.push_back(base.definition);
        if (base.secondDefinition) fields.definitions.push_back(base.secondDefinition);
        // Every row here that sets example also sets translation, so each stored pair has both
        // halves.
        if (base.example) fields.examples.emplace_back(base.example, base.translation);
        if (base.note) fields.notes.push_back(base.note);
        if (base.synonym) fields.synonyms.push_back(base.synonym);
        if (base.antonym) fields.antonyms.push_back(base.antonym);
        // The base entry is moved in before its forms are added, which keeps the base-then-forms
        // order; word is not used after the move.
        dictionary.words.push_back(std::move(word));
        // Only the word class decides the forms; adjectives and names fall through with no extra
        // entries.
        if (base.wordClass == Verb) {
            AddForm(dictionary, base, u"s", u" 的第三人称单数形式");
            AddForm(dictionary, base, u"ed", u" 的过去式和过去分词");
            AddForm(dictionary, base, u"ing", u" 的现在分词");
        } else if (base.wordClass == Noun) {
            AddForm(dictionary, base, u"s", u" 的复数");
        }
    }
    return dictionary;
}

// A thesaurus row: a headword and the words related to it. They are held as an initializer_list,
// so each row can be written as a braced list of any length.
struct RelatedWords {
    const char16_t* word;
    std::initializer_list<const char16_t*> related;
};

// Keys need not be rows of the base-word table (begin, quiet) and may be Chinese, as in the last
// two rows; Thesaurus copies each row as it stands, in this order.
const RelatedWords kThesaurus[] = {
    {u"big", {u"large", u"huge", u"great"}},
    {u"small", {u"little", u"tiny"}},
    {u"happy", {u"glad", u"cheerful", u"merry"}},
    {u"sad", {u"unhappy", u"sorrowful"}},
    {u"fast", {u"quick", u"rapid", u"swift"}},
    {u"slow", {u"unhurried", u"leisurely"}},
    {u"good", {u"fine", u"nice", u"excellent"}},
    {u"bad", {u"poor", u"awful"}},
    {u"begin", {u"start", u"commence"}},
    {u"end", {u"finish", u"stop", u"close"}},
    {u"look", {u"see", u"watch", u"view"}},
    {u"talk", {u"speak", u"say", u"chat"}},
    {u"walk", {u"stroll", u"march", u"step"}},
    {u"help", {u"aid", u"assist", u"support"}},
    {u"ask", {u"question", u"inquire", u"request"}},
    {u"answer", {u"reply", u"respond"}},
    {u"house", {u"home", u"dwelling"}},
    {u"road", {u"street", u"path", u"way"}},
    {u"easy", {u"simple", u"effortless"}},
    {u"hard", {u"difficult", u"tough"}},
    {u"new", {u"fresh", u"modern"}},
    {u"old", {u"aged", u"ancient"}},
    {u"friend", {u"companion", u"pal"}},
    {u"student", {u"pupil", u"learner"}},
    {u"teacher", {u"tutor", u"instructor"}},
    {u"cold", {u"chilly", u"cool"}},
    {u"hot", {u"warm", u"boiling"}},
    {u"quiet", {u"silent", u"calm"}},
    {u"快乐", {u"happy", u"glad", u"merry"}},
    {u"大", {u"big", u"large"}},
};

// Makes word-list entries rather than field entries. Each row's related words are copied into
// word.words in their listed order, and no definition, transcription or example is set. For big,
// the entry holds large, huge and great.
DictionaryPlan Thesaurus() {
    DictionaryPlan dictionary;
    // Marks the whole plan as word-list entries, matching the word.words lists filled below.
    dictionary.wordListFormat = true;
    dictionary.bucketSize = 8;
    for (const RelatedWords& entry : kThesaurus) {
        DictWord word;
        word.headword = entry.word;
        for (const char16_t* related : entry.related) word.words.emplace_back(related);
        dictionary.words.push_back(std::move(word));
    }
    return dictionary;
}

// Length of one word's slot in the silent fallback, used both in the timings from SilentVoices and
// in the silent MP3 that WriteDemoVoices writes. As a whole multiple of 100 ms, it converts to
// tenths without rounding.
constexpr std::uint32_t kSilentWordMs = 400;

// The base words and the demo drill's words, each once, in alphabetical
// order as the voice library's leaves hold them, so every drill word speaks.
std::vector<std::u16string> VoiceWords() {
    std::vector<std::u16string> words;
    for (const BaseWord& base : kBaseWords) words.emplace_back(base.word);
    // DemoDrill builds the whole drill plan, pictures included, only so its headwords can be read
    // here.
    for (const DrillWordPlan& drill : DemoDrill().words) words.push_back(drill.headword);
    // std::u16string compares code units, so capitalised names such as China and English sort
    // before every lowercase word.
    std::sort(words.begin(), words.end());
    // std::unique drops only adjacent duplicates, which is why it must come after the sort; apple,
    // which appears in both tables, is kept once.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// Each word's range in the audio: where it is spoken, up to the next word.
DictionaryPlan Voices(const std::vector<std::u16string>& words, const std::vector<SpokenSentence>& spoken) {
    DictionaryPlan voices;
    voices.voiceLibrary = true;
    voices.bucketSize = 12;
    // Pairs words[i] with spoken[i] by position, without a bounds check. spoken must therefore
    // hold at least words.size() entries, in the same order as words.
    for (std::size_t i = 0; i < words.size(); ++i) {
        DictWord word;
        word.headword = words[i];
        // Start comes in tenths of a second, and end is start plus the spoken length. For example,
        // startTenths 12 with speechMs 800 gives startMs 1200 and endMs 2000.
        word.startMs = spoken[i].startTenths * 100u;
        word.endMs = word.startMs + spoken[i].speechMs;
        voices.words.push_back(std::move(word));
    }
    return voices;
}

// Evenly spaced timings for count words: word i starts at i * 400 ms, stored as i * 4 tenths, and
// lasts 400 ms. Word 3 therefore starts at tenth 12, which Voices turns into 1200 to 1600 ms.
std::vector<SpokenSentence> SilentVoices(std::size_t count) {
    std::vector<SpokenSentence> silent(count);
    for (std::size_t i = 0; i < count; ++i)
        silent[i] = {static_cast<std::uint16_t>(i * kSilentWordMs / 100), kSilentWordMs};
    return silent;
}

// Sets only the title, course id and encoding; every other CoursewarePlan field keeps its default.
// The three callers pass ids 90003, 90008 and 90007, and the thesaurus passes encoding 3 where the
// others pass 2.
CoursewarePlan Courseware(const char16_t* title, std::uint32_t courseId, std::uint8_t encoding) {
    CoursewarePlan plan;
    plan.title = title;
    plan.courseId = courseId;
    plan.encoding = encoding;
    return plan;
}

}  // namespace

// Builds both images in memory and writes nothing; the caller decides where the named bytes go.
std::vector<DemoFile> DemoDictionaryFiles() {
    return {
        {"dictionary.qel", BuildDictionary(Courseware(u"词典示例 Dictionary", 90003, 2), Dictionary()).bytes},
        {"thesaurus.qel", BuildDictionary(Courseware(u"同义词示例 Thesaurus", 90008, 3), Thesaurus()).bytes},
    };
}

// Writes voices.mp3 before voices.qel and returns false as soon as either write fails. spoken
// reports whether real speech was produced, and it is set even when the function then fails.
bool WriteDemoVoices(const std::filesystem::path& folder, bool& spoken) {
    const std::vector<std::u16string> words = VoiceWords();
    const std::filesystem::path audio = folder / "voices.mp3";
    // The same sorted list feeds both the speech and the entries, so timing i belongs to word i.
    std::optional<std::vector<SpokenSentence>> timings = SpeakToMp3(words, audio);
    spoken = timings.has_value();
    if (!timings) {
        timings = SilentVoices(words.size());
        // The silent audio lasts exactly as long as the silent slots: 100 words give 40000 ms, and
        // the last word runs from 39600 to 40000 ms.
        const auto audioMs = static_cast<std::uint32_t>(words.size()) * kSilentWordMs;
        if (!WriteFileBytes(audio, SilentMp3(Mp3FramesFor(audioMs)))) return false;
    }
    // By this point timings holds a value on both paths: the speech result or the silent slots.
    const Image voices = BuildDictionary(Courseware(u"发音示例 Voices", 90007, 2), Voices(words, *timings));
    return WriteFileBytes(folder / "voices.qel", voices.bytes);
}

}  // namespace vane::qelgen
