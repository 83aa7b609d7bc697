#!/usr/bin/env python3
"""Writes the older menu screens' text tables in six languages under
assets/Velk/PROJECT/resources/strings/<language>/legacy/: the screens' own tables (backpack, party,
database, hatchery, profile, skillscreen) and one table per species of the older registry, whose line 0 is
the species' short description. A description is put together from the species' element (from the species
list when it knows the species) and a habit picked by the name, so every species reads a little differently
and the text stays the same from run to run."""
import hashlib
import os
import re

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
STRINGS = os.path.join(ROOT, "assets", "Velk", "PROJECT", "resources", "strings")
REGISTRY = os.path.join(ROOT, "content", "species", "MonsterDatabase.cpp")
SPECIES = os.path.join(ROOT, "assets", "Velk", "PROJECT", "resources", "metadata", "monsters.txt")

SCREENS = {
    "english": {
        "backpack": ["Choose an item to use.", "Choose a velkling to use it on.", "Use this item?", "YES", "NO",
                     "It won't have any effect."],
        "party": ["What would you like to do?", "SWAP", "INFO", "RELEASE", "Choose the slot to swap with.",
                  "Release <1> for good?", "RELEASE", "KEEP"],
        "database": ["CAUGHT:", "SEEN:", "Tap a velkling twice to read about it."],
        "hatchery": ["Choose a velkling in storage.", "Leave <1> in storage?", "YES", "NO", "<1> is now in storage.",
                     "You can't store your last velkling.", "Bring <1> into your party?", "<1> joined your party.",
                     "Your party is full.", "Release <1>?", "<1> was released.", "This can't be undone."],
        "profile": ["Your adventure so far."],
        "skillscreen": ["Tap an open skill to equip or remove it."],
    },
    "spanish": {
        "backpack": ["Elige un objeto para usar.", "Elige un velkling para usarlo.", "¿Usar este objeto?", "SÍ", "NO",
                     "No tendrá ningún efecto."],
        "party": ["¿Qué quieres hacer?", "CAMBIAR", "INFO", "LIBERAR", "Elige el puesto para el cambio.",
                  "¿Liberar a <1> para siempre?", "LIBERAR", "QUEDAR"],
        "database": ["ATRAPADOS:", "VISTOS:", "Toca dos veces un velkling para leer sobre él."],
        "hatchery": ["Elige un velkling guardado.", "¿Guardar a <1>?", "SÍ", "NO", "<1> ya está guardado.",
                     "No puedes guardar tu último velkling.", "¿Llevar a <1> a tu equipo?", "<1> se unió a tu equipo.",
                     "Tu equipo está lleno.", "¿Liberar a <1>?", "<1> fue liberado.", "No se puede deshacer."],
        "profile": ["Tu aventura hasta ahora."],
        "skillscreen": ["Toca una habilidad abierta para equiparla o quitarla."],
    },
    "french": {
        "backpack": ["Choisis un objet à utiliser.", "Choisis un velkling à qui le donner.", "Utiliser cet objet ?",
                     "OUI", "NON", "Cela n'aura aucun effet."],
        "party": ["Que veux-tu faire ?", "ÉCHANGER", "INFOS", "LIBÉRER", "Choisis la place à échanger.",
                  "Libérer <1> pour de bon ?", "LIBÉRER", "GARDER"],
        "database": ["ATTRAPÉS :", "VUS :", "Touche deux fois un velkling pour en savoir plus."],
        "hatchery": ["Choisis un velkling en réserve.", "Mettre <1> en réserve ?", "OUI", "NON",
                     "<1> est maintenant en réserve.", "Tu ne peux pas ranger ton dernier velkling.",
                     "Prendre <1> dans ton équipe ?", "<1> a rejoint ton équipe.", "Ton équipe est complète.",
                     "Libérer <1> ?", "<1> a été libéré.", "Impossible de revenir en arrière."],
        "profile": ["Ton aventure jusqu'ici."],
        "skillscreen": ["Touche une compétence ouverte pour l'équiper ou la retirer."],
    },
    "german": {
        "backpack": ["Wähle einen Gegenstand.", "Wähle ein Velkling dafür.", "Diesen Gegenstand benutzen?", "JA",
                     "NEIN", "Das hätte keine Wirkung."],
        "party": ["Was möchtest du tun?", "TAUSCHEN", "INFO", "FREILASSEN", "Wähle den Platz zum Tauschen.",
                  "<1> für immer freilassen?", "FREILASSEN", "BEHALTEN"],
        "database": ["GEFANGEN:", "GESEHEN:", "Tippe zweimal auf ein Velkling, um mehr zu lesen."],
        "hatchery": ["Wähle ein gelagertes Velkling.", "<1> ins Lager bringen?", "JA", "NEIN", "<1> ist jetzt im Lager.",
                     "Dein letztes Velkling kann nicht ins Lager.", "<1> ins Team holen?", "<1> ist jetzt im Team.",
                     "Dein Team ist voll.", "<1> freilassen?", "<1> wurde freigelassen.",
                     "Das kann nicht rückgängig gemacht werden."],
        "profile": ["Dein bisheriges Abenteuer."],
        "skillscreen": ["Tippe auf eine offene Fähigkeit, um sie anzulegen oder abzulegen."],
    },
    "chinese": {
        "backpack": ["选择要使用的物品。", "选择要使用的维克灵。", "使用这个物品吗？", "是", "否", "不会有任何效果。"],
        "party": ["你想做什么？", "交换", "信息", "放生", "选择要交换的位置。", "要永远放生<1>吗？", "放生", "保留"],
        "database": ["已捕获：", "已见过：", "点击维克灵两次即可查看介绍。"],
        "hatchery": ["选择一只存放的维克灵。", "把<1>存放起来吗？", "是", "否", "<1>已存放。", "不能存放你最后一只维克灵。",
                     "让<1>加入队伍吗？", "<1>加入了你的队伍。", "你的队伍已满。", "放生<1>吗？", "<1>已被放生。",
                     "此操作无法撤销。"],
        "profile": ["你目前的冒险。"],
        "skillscreen": ["点击已开放的技能来装备或卸下。"],
    },
    "korean": {
        "backpack": ["사용할 아이템을 고르세요.", "사용할 벨클링을 고르세요.", "이 아이템을 사용할까요?", "예", "아니요",
                     "아무 효과도 없어요."],
        "party": ["무엇을 할까요?", "교체", "정보", "놓아주기", "바꿀 자리를 고르세요.", "<1>(을)를 영원히 놓아줄까요?",
                  "놓아주기", "남기기"],
        "database": ["잡은 수:", "본 수:", "벨클링을 두 번 누르면 설명을 볼 수 있어요."],
        "hatchery": ["보관 중인 벨클링을 고르세요.", "<1>(을)를 보관할까요?", "예", "아니요", "<1>(을)를 보관했어요.",
                     "마지막 벨클링은 보관할 수 없어요.", "<1>(을)를 팀에 데려올까요?", "<1>(이)가 팀에 합류했어요.",
                     "팀이 가득 찼어요.", "<1>(을)를 놓아줄까요?", "<1>(을)를 놓아주었어요.", "되돌릴 수 없어요."],
        "profile": ["지금까지의 모험."],
        "skillscreen": ["열린 기술을 눌러 장착하거나 해제하세요."],
    },
}

# Where a species of each element is met, and the habits a description picks from, per language.
PLACES = {
    "english": {"FIRE": "warm volcanic slopes", "WATER": "clear lakes and shores", "PLANT": "old forests",
                "WIND": "high cliffs", "ELECTRIC": "stormy plains", "MINERAL": "deep caves", "NORMAL": "quiet meadows"},
    "spanish": {"FIRE": "laderas volcánicas", "WATER": "lagos y costas claras", "PLANT": "bosques antiguos",
                "WIND": "acantilados altos", "ELECTRIC": "llanuras tormentosas", "MINERAL": "cuevas profundas",
                "NORMAL": "prados tranquilos"},
    "french": {"FIRE": "sur les pentes volcaniques", "WATER": "près des lacs et des rivages",
               "PLANT": "dans les vieilles forêts", "WIND": "sur les hautes falaises", "ELECTRIC": "dans les plaines orageuses",
               "MINERAL": "dans les grottes profondes", "NORMAL": "dans les prés paisibles"},
    "german": {"FIRE": "an warmen Vulkanhängen", "WATER": "an klaren Seen und Ufern", "PLANT": "in alten Wäldern",
               "WIND": "an hohen Klippen", "ELECTRIC": "auf stürmischen Ebenen", "MINERAL": "in tiefen Höhlen",
               "NORMAL": "auf stillen Wiesen"},
    "chinese": {"FIRE": "温暖的火山坡", "WATER": "清澈的湖泊和海岸", "PLANT": "古老的森林", "WIND": "高高的悬崖",
                "ELECTRIC": "雷雨频繁的平原", "MINERAL": "幽深的洞穴", "NORMAL": "安静的草地"},
    "korean": {"FIRE": "따뜻한 화산 비탈", "WATER": "맑은 호수와 해안", "PLANT": "오래된 숲", "WIND": "높은 절벽",
               "ELECTRIC": "폭풍이 잦은 평원", "MINERAL": "깊은 동굴", "NORMAL": "조용한 풀밭"},
}
HABITS = {
    "english": ["It naps in the sun after every meal.", "It marks its path with small stones.",
                "It calls to its friends at dawn.", "It hides when strangers come close.",
                "It collects shiny things it finds.", "It never forgets a face.", "It dances when it is happy.",
                "It sleeps curled up in a ball."],
    "spanish": ["Duerme la siesta al sol tras cada comida.", "Marca su camino con piedrecitas.",
                "Llama a sus amigos al amanecer.", "Se esconde cuando se acercan extraños.",
                "Colecciona cosas brillantes que encuentra.", "Nunca olvida una cara.", "Baila cuando está contento.",
                "Duerme hecho una bola."],
    "french": ["Il fait la sieste au soleil après chaque repas.", "Il marque son chemin de petits cailloux.",
               "Il appelle ses amis à l'aube.", "Il se cache quand des inconnus approchent.",
               "Il collectionne les objets brillants.", "Il n'oublie jamais un visage.", "Il danse quand il est content.",
               "Il dort roulé en boule."],
    "german": ["Nach jeder Mahlzeit döst es in der Sonne.", "Es markiert seinen Weg mit kleinen Steinen.",
               "Im Morgengrauen ruft es seine Freunde.", "Es versteckt sich, wenn Fremde kommen.",
               "Es sammelt glänzende Dinge.", "Es vergisst nie ein Gesicht.", "Es tanzt, wenn es fröhlich ist.",
               "Es schläft zusammengerollt wie eine Kugel."],
    "chinese": ["每次吃完饭都会晒着太阳打盹。", "会用小石子标记走过的路。", "黎明时会呼唤伙伴。", "有陌生人靠近时会躲起来。",
                "喜欢收集闪亮的东西。", "从不忘记见过的面孔。", "开心的时候会跳舞。", "睡觉时会蜷成一团。"],
    "korean": ["밥을 먹고 나면 햇볕 아래서 낮잠을 자요.", "작은 돌로 지나온 길을 표시해요.", "새벽마다 친구들을 불러요.",
               "낯선 이가 다가오면 숨어요.", "반짝이는 물건을 모아요.", "한 번 본 얼굴은 잊지 않아요.",
               "기분이 좋으면 춤을 춰요.", "공처럼 몸을 말고 자요."],
}
LEAD = {
    "english": "{name} lives in {place}.",
    "spanish": "{name} vive en {place}.",
    "french": "{name} vit {place}.",
    "german": "{name} lebt {place}.",
    "chinese": "{name}生活在{place}。",
    "korean": "{name}(은)는 {place}에 살아요.",
}
SEPARATOR = {"chinese": "", "korean": " "}


def registry_names():
    text = open(REGISTRY, encoding="utf-8").read()
    block = text[text.index("registryNames = {"):text.index("};", text.index("registryNames = {"))]
    return re.findall(r'"([A-Z]+)"', block)


def species_elements():
    elements = {}
    for line in open(SPECIES, encoding="utf-8"):
        cells = line.strip().split(",")
        if len(cells) >= 5:
            elements[cells[0].upper()] = cells[4].upper()
    return elements


def write(language, table, lines):
    folder = os.path.join(STRINGS, language, "legacy")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, table + ".txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    elements = species_elements()
    names = registry_names()
    for language, tables in SCREENS.items():
        for table, lines in tables.items():
            write(language, table, lines)
        for name in names:
            pick = int(hashlib.md5(name.encode()).hexdigest(), 16)
            element = elements.get(name, "NORMAL")
            place = PLACES[language].get(element, PLACES[language]["NORMAL"])
            habit = HABITS[language][pick % len(HABITS[language])]
            line = LEAD[language].format(name=name, place=place) + SEPARATOR.get(language, " ") + habit
            write(language, name.lower(), [line])


if __name__ == "__main__":
    main()
