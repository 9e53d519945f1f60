/*
 * Turns the table of drill words into a DrillPlan. Each row becomes one word with a headword,
 * transcription, explanation and one example with its translation, kept in table order. DemoDrill
 * then adds notes to three words and a second example and a picture to one, picking them by
 * position, and supplies the single picture that word points to. VoiceWords also reads these
 * headwords, so a word added here is added to the voice library as well.
 */
#include "tools/qelgen/demo_drill.h"

#include <string_view>

#include "tools/qelgen/media.h"

namespace vane::qelgen {
namespace {

// A row of kDemoWords. Every row sets all five fields, and DemoDrill reads them all without
// checking for nullptr.
struct DemoWord {
    const char16_t* headword;
    const char* phonetic;  // codes of the phonetic font: ` stress, @ schwa, I short i, ...
    const char16_t* explanation;
    const char16_t* example;
    const char16_t* translation;
};

// Row positions matter because DemoDrill patches rows 12 (apple), 20 (begin), 29 (buy) and 68
// (forget) by index. Inserting or removing a row before one of them moves its note or picture to
// another word, and the unchecked indexing needs at least 69 rows. The rows run alphabetically
// except weather at the end; VoiceWords sorts the headwords itself, so only these indices depend
// on the order.
constexpr DemoWord kDemoWords[] = {
    {u"able", "`eIb@l", u"adj. 能够的；有能力的", u"She is able to swim.", u"她会游泳。"},
    {u"about", "@`baUt", u"prep. 关于；adv. 大约", u"It is a book about birds.", u"这是一本关于鸟的书。"},
    {u"above", "@`bVv", u"prep. 在……上方", u"The lamp is above the table.", u"灯在桌子上方。"},
    {u"accept", "@k`sEpt", u"v. 接受", u"Please accept my thanks.", u"请接受我的谢意。"},
    {u"across", "@`krQs", u"prep. 穿过；横过", u"We walked across the bridge.", u"我们走过了那座桥。"},
    {u"afraid", "@`freId", u"adj. 害怕的", u"Don't be afraid of the dog.", u"别怕那条狗。"},
    {u"after", "`A:ft@", u"prep. 在……之后", u"We played after school.", u"我们放学后玩耍。"},
    {u"again", "@`gEn", u"adv. 再一次", u"Say it again, please.", u"请再说一遍。"},
    {u"agree", "@`gri:", u"v. 同意", u"I agree with you.", u"我同意你的看法。"},
    {u"air", "E@", u"n. 空气", u"The air is fresh here.", u"这里的空气很新鲜。"},
    {u"always", "`C:lweIz", u"adv. 总是", u"He always gets up early.", u"他总是起得很早。"},
    {u"answer", "`A:ns@", u"n. 答案；v. 回答", u"Do you know the answer?", u"你知道答案吗？"},
    {u"apple", "`Bp@l", u"n. 苹果", u"An apple a day keeps the doctor away.", u"一天一苹果，医生远离我。"},
    {u"arrive", "@`raIv", u"v. 到达", u"The train arrives at noon.", u"火车中午到达。"},
    {u"ask", "A:sk", u"v. 问；请求", u"May I ask a question?", u"我可以问个问题吗？"},
    {u"baby", "`beIbi", u"n. 婴儿", u"The baby is sleeping.", u"婴儿正在睡觉。"},
    {u"back", "bBk", u"n. 背部；adv. 向后", u"Come back soon.", u"早点回来。"},
    {u"bag", "bBg", u"n. 包；袋子", u"My bag is heavy.", u"我的包很重。"},
    {u"beautiful", "`bju:tIf@l", u"adj. 美丽的", u"What a beautiful day!", u"多么美好的一天！"},
    {u"because", "bI`kQz", u"conj. 因为", u"I stayed home because it rained.", u"因为下雨，我待在家里。"},
    {u"begin", "bI`gIn", u"v. 开始", u"The class begins at eight.", u"八点开始上课。"},
    {u"believe", "bI`li:v", u"v. 相信", u"I believe you.", u"我相信你。"},
    {u"birthday", "`bR:TdeI", u"n. 生日", u"Happy birthday to you!", u"祝你生日快乐！"},
    {u"borrow", "`bQr@U", u"v. 借（入）", u"Can I borrow your pen?", u"我能借你的笔吗？"},
    {u"bread", "brEd", u"n. 面包", u"We have bread for breakfast.", u"我们早餐吃面包。"},
    {u"bright", "braIt", u"adj. 明亮的；聪明的", u"The room is bright.", u"房间很明亮。"},
    {u"brother", "`brVP@", u"n. 兄弟", u"My brother is tall.", u"我的哥哥个子高。"},
    {u"build", "bIld", u"v. 建造", u"They build houses.", u"他们建造房屋。"},
    {u"busy", "`bIzi", u"adj. 忙碌的", u"I am busy today.", u"我今天很忙。"},
    {u"buy", "baI", u"v. 买", u"I want to buy a book.", u"我想买一本书。"},
    {u"call", "kC:l", u"v. 打电话；叫", u"Call me tomorrow.", u"明天给我打电话。"},
    {u"careful", "`kE@f@l", u"adj. 小心的", u"Be careful on the road.", u"路上小心。"},
    {u"carry", "`kBri", u"v. 搬；携带", u"Can you carry this box?", u"你能搬这个箱子吗？"},
    {u"catch", "kBK", u"v. 抓住；赶上", u"I ran to catch the bus.", u"我跑去赶公共汽车。"},
    {u"change", "KeInJ", u"v. 改变；n. 零钱", u"Things change fast.", u"事情变化很快。"},
    {u"cheap", "Ki:p", u"adj. 便宜的", u"This shirt is cheap.", u"这件衬衫很便宜。"},
    {u"choose", "Ku:z", u"v. 选择", u"Choose one colour.", u"选一种颜色。"},
    {u"city", "`sIti", u"n. 城市", u"Beijing is a big city.", u"北京是一座大城市。"},
    {u"clean", "kli:n", u"adj. 干净的；v. 打扫", u"Keep the room clean.", u"保持房间干净。"},
    {u"close", "kl@Uz", u"v. 关闭", u"Please close the door.", u"请关上门。"},
    {u"cold", "k@Uld", u"adj. 冷的", u"It is cold in winter.", u"冬天很冷。"},
    {u"colour", "`kVl@", u"n. 颜色", u"Red is my favourite colour.", u"红色是我最喜欢的颜色。"},
    {u"come", "kVm", u"v. 来", u"Come here, please.", u"请过来。"},
    {u"country", "`kVntri", u"n. 国家；乡村", u"China is a large country.", u"中国是一个大国。"},
    {u"dance", "dA:ns", u"v. 跳舞", u"Let's dance together.", u"我们一起跳舞吧。"},
    {u"dangerous", "`deInJ@r@s", u"adj. 危险的", u"The river is dangerous.", u"这条河很危险。"},
    {u"dark", "dA:k", u"adj. 黑暗的", u"It gets dark early.", u"天黑得早。"},
    {u"decide", "dI`saId", u"v. 决定", u"I decided to stay.", u"我决定留下。"},
    {u"different", "`dIfr@nt", u"adj. 不同的", u"We have different ideas.", u"我们想法不同。"},
    {u"difficult", "`dIfIk@lt", u"adj. 困难的", u"The test was difficult.", u"考试很难。"},
    {u"dinner", "`dIn@", u"n. 晚餐", u"Dinner is ready.", u"晚饭准备好了。"},
    {u"doctor", "`dQkt@", u"n. 医生", u"She wants to be a doctor.", u"她想当医生。"},
    {u"dream", "dri:m", u"n. 梦；梦想", u"I had a strange dream.", u"我做了个奇怪的梦。"},
    {u"drink", "drINk", u"v. 喝；n. 饮料", u"Drink some water.", u"喝点水吧。"},
    {u"early", "`R:li", u"adj. 早的；adv. 早", u"I got up early.", u"我起得很早。"},
    {u"easy", "`i:zi", u"adj. 容易的", u"The question is easy.", u"这个问题很简单。"},
    {u"eat", "i:t", u"v. 吃", u"We eat rice every day.", u"我们每天吃米饭。"},
    {u"enjoy", "In`JCI", u"v. 享受；喜爱", u"Enjoy your meal.", u"请慢用。"},
    {u"enough", "I`nVf", u"adj. 足够的", u"We have enough time.", u"我们时间足够。"},
    {u"evening", "`i:vnIN", u"n. 傍晚；晚上", u"Good evening!", u"晚上好！"},
    {u"example", "Ig`zA:mp@l", u"n. 例子", u"Give me an example.", u"给我举个例子。"},
    {u"family", "`fBm@li", u"n. 家庭", u"I love my family.", u"我爱我的家人。"},
    {u"famous", "`feIm@s", u"adj. 著名的", u"He is a famous singer.", u"他是一位著名歌手。"},
    {u"fast", "fA:st", u"adj. 快的；adv. 快", u"He runs fast.", u"他跑得快。"},
    {u"favourite", "`feIv@rIt", u"adj. 最喜欢的", u"What is your favourite food?", u"你最喜欢什么食物？"},
    {u"finish", "`fInIF", u"v. 完成", u"Finish your homework first.", u"先完成作业。"},
    {u"flower", "`flaU@", u"n. 花", u"These flowers smell sweet.", u"这些花闻起来很香。"},
    {u"follow", "`fQl@U", u"v. 跟随", u"Follow me, please.", u"请跟我来。"},
    {u"forget", "f@`gEt", u"v. 忘记", u"Don't forget your key.", u"别忘了你的钥匙。"},
    {u"friend", "frEnd", u"n. 朋友", u"She is my best friend.", u"她是我最好的朋友。"},
    {u"garden", "`gA:d@n", u"n. 花园", u"There is a garden behind the house.", u"房子后面有个花园。"},
    {u"happy", "`hBpi", u"adj. 快乐的", u"I am happy to see you.", u"见到你很高兴。"},
    {u"healthy", "`hElTi", u"adj. 健康的", u"Vegetables are healthy.", u"蔬菜有益健康。"},
    {u"hope", "h@Up", u"v. & n. 希望", u"I hope you win.", u"我希望你赢。"},
    {u"hungry", "`hVNgri", u"adj. 饥饿的", u"I am hungry now.", u"我现在饿了。"},
    {u"important", "Im`pC:t@nt", u"adj. 重要的", u"Health is important.", u"健康很重要。"},
    {u"journey", "`JR:ni", u"n. 旅行；旅程", u"Have a nice journey.", u"旅途愉快。"},
    {u"kind", "kaInd", u"adj. 友好的；n. 种类", u"It is kind of you.", u"你真好。"},
    {u"language", "`lBNgwIJ", u"n. 语言", u"English is a useful language.", u"英语是一门有用的语言。"},
    {u"weather", "`wEP@", u"n. 天气", u"The weather is fine today.", u"今天天气很好。"},
};

}  // namespace

DrillPlan DemoDrill() {
    DrillPlan plan;
    for (const DemoWord& entry : kDemoWords) {
        DrillWordPlan word;
        word.headword = entry.headword;
        // A string_view over the literal ends at its terminating NUL, so only the transcription
        // bytes, without the NUL, are copied into word.phonetic.
        const std::string_view phonetic = entry.phonetic;
        word.phonetic.assign(phonetic.begin(), phonetic.end());
        word.explanation = entry.explanation;
        word.example1 = entry.example;
        word.translation1 = entry.translation;
        // Words are appended in table order, so plan.words[n] below is row n of kDemoWords.
        plan.words.push_back(word);
    }
    // Notes on a few irregular words, a second example and a picture.
    plan.words[20].notes = u"过去式 began\n过去分词 begun";
    plan.words[29].notes = u"过去式和过去分词 bought";
    plan.words[68].notes = u"过去式 forgot\n过去分词 forgotten";
    // Only apple gets a second example, and its translation must be set alongside it.
    plan.words[12].example2 = u"She cut the apple in half.";
    plan.words[12].translation2 = u"她把苹果切成两半。";
    // An index into plan.pictures, which the next line fills with exactly one image, so 0 is the
    // only index that points to something.
    plan.words[12].picture = 0;
    // Replaces the picture list as a whole; any word's picture index must stay below its size.
    plan.pictures = {CheckerPng(96, 64, 0xD03020, 0x40A040)};
    return plan;
}

}  // namespace vane::qelgen
