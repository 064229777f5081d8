/*
 * Finds the wording and the log name of a text in one constant table that has a row per text and a
 * column per language. Both translate overloads and textKey go through entry(), which turns a TEXT
 * value straight into a row number without searching. That shortcut rests on two compile-time
 * checks below the table, one on the row count and one on the row order, so a table that disagrees
 * with the enum does not build. A language given as a code first becomes a column number through
 * languageIndex, and a number outside the columns falls back to column 0, English. The table is
 * constant, so no call changes anything and calls may come in any order.
 */
#include "tools/assetgen/Translations.h"

namespace assetgen {

namespace {

// One row of the table: a text, its log name and its seven wordings. A new row needs all seven
// strings, because a shorter list still compiles and leaves null pointers in the last columns,
// while an eighth string is a compile error. Neighbouring literals without a comma between them
// join into one string, which is how the long bodies are split over source lines. A split
// therefore has to carry its own space, and a comma lost between two languages would merge them
// and move the later ones one column to the left.
struct t_entry {
    // Read only by the compile-time order check. The lookups take the row's position for granted
    // and do not compare this value, so it serves to prove at build time that the row stands where
    // its enum value points. For example, the row of WELL_DONE holds the value 14 and has to be
    // the fifteenth row.
    TEXT id;
    // Independent of the row's position and of the language, so a text keeps its name when rows
    // and enum values are inserted before it. The checks below do not look at it: a key copied
    // from another row would still build, so keep keys distinct when adding a text.
    const char* key;
    // en, fr, it, de, es, jp, cn
    std::array<const char*, kLanguageCount> words;
};

// One row per TEXT value, in enum order (checked at start-up of the lookup).
constexpr t_entry kEntries[] = {
    {TEXT::CHECKPOINT_SAVED,
     "checkpoint_saved",
     {"Checkpoint saved", "Point de contrôle enregistré", "Checkpoint salvato", "Checkpoint gespeichert",
      "Punto de control guardado", "チェックポイント保存", "检查点已保存"}},
    {TEXT::BONUS_COUNTDOWN,
     "bonus_countdown",
     {"Bonus planet!\nBreak the special eggs before time runs out",
      "Planète bonus !\nCasse les œufs spéciaux avant la fin du temps",
      "Pianeta bonus!\nRompi le uova speciali prima che scada il tempo",
      "Bonusplanet!\nKnacke die Spezialeier, bevor die Zeit abläuft",
      "¡Planeta bonus!\nRompe los huevos especiales antes de que se acabe el tiempo",
      "ボーナス惑星！\n時間切れの前に特別なタマゴを割ろう", "奖励星球！\n在时间耗尽前打破特殊的蛋"}},
    {TEXT::BONUS_KEY,
     "bonus_key",
     {"The key has appeared!\nGrab it to open the way out",
      "La clé est apparue !\nAttrape-la pour ouvrir la sortie",
      "È apparsa la chiave!\nPrendila per aprire l'uscita",
      "Der Schlüssel ist da!\nSchnapp ihn dir, um den Ausgang zu öffnen",
      "¡Ha aparecido la llave!\nAtrápala para abrir la salida", "カギが出現した！\n取って出口を開こう",
      "钥匙出现了！\n抓住它打开出口"}},
    {TEXT::BONUS_KEY_HURRY,
     "bonus_key_hurry",
     {"Hurry!\nGrab the key!", "Vite !\nAttrape la clé !", "Presto!\nPrendi la chiave!",
      "Schnell!\nHol dir den Schlüssel!", "¡Deprisa!\n¡Atrapa la llave!", "急いで！\nカギを取って！",
      "快点！\n抓住钥匙！"}},
    {TEXT::BONUS_JUMP,
     "bonus_jump",
     {"You have the key!\nSwipe outward at the rim to jump out",
      "Tu as la clé !\nGlisse vers l'extérieur au bord pour sauter",
      "Hai la chiave!\nScorri verso l'esterno sul bordo per saltare fuori",
      "Du hast den Schlüssel!\nWische am Rand nach außen, um hinauszuspringen",
      "¡Tienes la llave!\nDesliza hacia fuera en el borde para saltar",
      "カギを手に入れた！\n縁で外へスワイプして脱出しよう", "拿到钥匙了！\n在边缘向外滑动即可跳出"}},
    {TEXT::BONUS_JUMP_HURRY,
     "bonus_jump_hurry",
     {"Time is almost up!\nJump out now!", "Le temps est presque écoulé !\nSaute maintenant !",
      "Il tempo sta per scadere!\nSalta fuori ora!", "Die Zeit ist fast um!\nSpring jetzt hinaus!",
      "¡Casi no queda tiempo!\n¡Salta ya!", "もう時間がない！\n今すぐ脱出！", "时间快到了！\n马上跳出去！"}},
    {TEXT::START_GO_TO_RIM,
     "start_go_to_rim",
     {"Your swarm is ready!\nSwim to the rim of the planet",
      "Ton essaim est prêt !\nNage jusqu'au bord de la planète",
      "Il tuo sciame è pronto!\nNuota fino al bordo del pianeta",
      "Dein Schwarm ist bereit!\nSchwimm zum Rand des Planeten",
      "¡Tu enjambre está listo!\nNada hasta el borde del planeta", "群れの準備OK！\n惑星の縁まで泳ごう",
      "队伍准备好了！\n游到星球的边缘"}},
    {TEXT::START_SWIPE_OUT,
     "start_swipe_out",
     {"Swipe outward quickly\nto jump out!", "Glisse vite vers l'extérieur\npour sauter !",
      "Scorri veloce verso l'esterno\nper saltare fuori!", "Wische schnell nach außen,\num hinauszuspringen!",
      "¡Desliza rápido hacia fuera\npara saltar!", "外へすばやくスワイプして\n脱出しよう！",
      "快速向外滑动\n跳出星球！"}},
    {TEXT::OBJECTIVE_EGGS,
     "objective_eggs",
     {"Break 10 eggs", "Casse 10 œufs", "Rompi 10 uova", "Knacke 10 Eier", "Rompe 10 huevos",
      "タマゴを10個割る", "打破10个蛋"}},
    {TEXT::OBJECTIVE_TAIL,
     "objective_tail",
     {"Hit 5 times with your tail", "Frappe 5 fois avec ta queue", "Colpisci 5 volte con la coda",
      "Triff 5-mal mit dem Schweif", "Golpea 5 veces con la cola", "しっぽで5回攻撃", "用尾巴击中5次"}},
    {TEXT::OBJECTIVE_SENTINELS,
     "objective_sentinels",
     {"Defeat 5 sentinels", "Bats 5 sentinelles", "Sconfiggi 5 sentinelle", "Besiege 5 Wächter",
      "Derrota a 5 centinelas", "見張りを5体倒す", "击败5个哨兵"}},
    {TEXT::OBJECTIVE_POWER,
     "objective_power",
     {"Defeat 10 sentinels with a power", "Bats 10 sentinelles avec un pouvoir",
      "Sconfiggi 10 sentinelle con un potere", "Besiege 10 Wächter mit einer Kraft",
      "Derrota a 10 centinelas con un poder", "パワーで見張りを10体倒す", "用能力击败10个哨兵"}},
    {TEXT::OBJECTIVE_SURVIVE,
     "objective_survive",
     {"Survive 20 s without a hit", "Survis 20 s sans être touché", "Resisti 20 s senza essere colpito",
      "Überlebe 20 s ohne Treffer", "Sobrevive 20 s sin recibir golpes", "20秒間ダメージを受けない",
      "坚持20秒不被击中"}},
    {TEXT::OBJECTIVE_JUMP,
     "objective_jump",
     {"Jump out of the planet", "Saute hors de la planète", "Salta fuori dal pianeta",
      "Spring aus dem Planeten", "Salta fuera del planeta", "惑星から脱出する", "跳出星球"}},
    {TEXT::WELL_DONE,
     "well_done",
     {"Well done!", "Bravo !", "Ben fatto!", "Gut gemacht!", "¡Bien hecho!", "よくできました！", "干得好！"}},
    {TEXT::PANEL_SHELL, "panel_shell", {"Eggs", "Œufs", "Uova", "Eier", "Huevos", "タマゴ", "蛋"}},
    {TEXT::PANEL_BULBY, "panel_bulby", {"Babies", "Bébés", "Piccoli", "Babys", "Crías", "赤ちゃん", "宝宝"}},
    {TEXT::PANEL_POWERUP,
     "panel_powerup",
     {"Power-ups", "Pouvoirs", "Potenziamenti", "Power-ups", "Poderes", "パワーアップ", "能力道具"}},
    {TEXT::GAMEOVER_SCORE,
     "gameover_score",
     {"Score", "Score", "Punteggio", "Punkte", "Puntuación", "スコア", "得分"}},
    {TEXT::GAMEOVER_BABIES,
     "gameover_babies",
     {"Babies rescued", "Bébés sauvés", "Piccoli salvati", "Gerettete Babys", "Crías rescatadas",
      "救った赤ちゃん", "救出的宝宝"}},
    {TEXT::GAMEOVER_ZONE, "gameover_zone", {"Zone", "Zone", "Zona", "Zone", "Zona", "ゾーン", "区域"}},
    {TEXT::NEW_RECORD,
     "new_record",
     {"New record!", "Record !", "Record!", "Neuer Rekord!", "¡Récord!", "新記録！", "新纪录！"}},
    {TEXT::MOB_DESTROYED,
     "mob_destroyed",
     {"Eggs destroyed", "Œufs détruits", "Uova distrutte", "Zerstörte Eier", "Huevos destruidos",
      "壊したタマゴ", "摧毁的蛋"}},
    {TEXT::MOB_COMBOS,
     "mob_combos",
     {"Best combo", "Meilleur combo", "Combo migliore", "Beste Kombo", "Mejor combo", "最大コンボ",
      "最高连击"}},
    {TEXT::STAT_BEST_RESULT,
     "stat_best_result",
     {"Best results", "Meilleurs résultats", "Risultati migliori", "Bestleistungen", "Mejores resultados",
      "ベスト記録", "最佳成绩"}},
    {TEXT::STAT_SCORE,
     "stat_score",
     {"Best score", "Meilleur score", "Punteggio migliore", "Höchste Punktzahl", "Mejor puntuación",
      "ハイスコア", "最高得分"}},
    {TEXT::STAT_BABIES,
     "stat_babies",
     {"Most babies rescued", "Le plus de bébés sauvés", "Più piccoli salvati", "Meiste gerettete Babys",
      "Más crías rescatadas", "救った赤ちゃんの最多数", "最多救出宝宝"}},
    {TEXT::STAT_RATING,
     "stat_rating",
     {"Best rescue rating", "Meilleur taux de sauvetage", "Miglior valutazione di salvataggio",
      "Beste Rettungsquote", "Mejor índice de rescate", "最高救出レート", "最佳救援评分"}},
    {TEXT::STAT_PLAYTIME,
     "stat_playtime",
     {"Longest playing time", "Plus longue partie", "Partita più lunga", "Längste Spielzeit",
      "Partida más larga", "最長プレイ時間", "最长游戏时间"}},
    {TEXT::STAT_MONSTERS,
     "stat_monsters",
     {"Most monsters defeated", "Le plus de monstres vaincus", "Più mostri sconfitti",
      "Meiste besiegte Monster", "Más monstruos derrotados", "倒したモンスターの最多数", "最多击败怪物"}},
    {TEXT::STAT_ZONE,
     "stat_zone",
     {"Farthest zone", "Zone la plus lointaine", "Zona più lontana", "Weiteste Zone", "Zona más lejana",
      "最遠ゾーン", "最远区域"}},
    {TEXT::CONGRATULATION,
     "congratulation",
     {"Congratulations!\nTutorial complete", "Félicitations !\nTutoriel terminé",
      "Congratulazioni!\nTutorial completato", "Glückwunsch!\nTutorial abgeschlossen",
      "¡Enhorabuena!\nTutorial completado", "おめでとう！\nチュートリアル完了", "恭喜！\n教程完成"}},
    {TEXT::WORD_HOME, "word_home", {"Home", "Accueil", "Home", "Start", "Inicio", "ホーム", "主页"}},
    {TEXT::WORD_RESUME,
     "word_resume",
     {"Resume", "Reprendre", "Riprendi", "Weiter", "Continuar", "再開", "继续"}},
    {TEXT::WORD_REPLAY,
     "word_replay",
     {"New game", "Nouvelle partie", "Nuova partita", "Neues Spiel", "Nueva partida", "ニューゲーム",
      "新游戏"}},
    {TEXT::WORD_START_FROM,
     "word_start_from",
     {"Start from", "Reprendre à", "Riparti da", "Start ab", "Empezar desde", "ここから", "从此开始"}},
    {TEXT::WORD_CHECKPOINT,
     "word_checkpoint",
     {"Checkpoint", "Point de contrôle", "Checkpoint", "Checkpoint", "Punto de control", "チェックポイント",
      "检查点"}},
    {TEXT::WORD_LEADERBOARD,
     "word_leaderboard",
     {"Leaderboard", "Classement", "Classifica", "Rangliste", "Clasificación", "ランキング", "排行榜"}},
    {TEXT::WORD_ACHIEVEMENTS,
     "word_achievements",
     {"Achievements", "Succès", "Obiettivi", "Erfolge", "Logros", "実績", "成就"}},
    {TEXT::WORD_OPTIONS,
     "word_options",
     {"Options", "Options", "Opzioni", "Optionen", "Opciones", "設定", "选项"}},
    {TEXT::WORD_HELP, "word_help", {"Help", "Aide", "Aiuto", "Hilfe", "Ayuda", "ヘルプ", "帮助"}},
    {TEXT::WORD_STATISTICS,
     "word_statistics",
     {"Statistics", "Statistiques", "Statistiche", "Statistik", "Estadísticas", "統計", "统计"}},
    {TEXT::WORD_SOCIAL,
     "word_social",
     {"Community", "Communauté", "Comunità", "Community", "Comunidad", "コミュニティ", "社区"}},
    {TEXT::WORD_CREDITS,
     "word_credits",
     {"Credits", "Crédits", "Riconoscimenti", "Mitwirkende", "Créditos", "クレジット", "制作人员"}},
    {TEXT::WORD_CONTROLS,
     "word_controls",
     {"Controls", "Commandes", "Comandi", "Steuerung", "Controles", "操作", "操控"}},
    {TEXT::WORD_MUSIC, "word_music", {"Music", "Musique", "Musica", "Musik", "Música", "音楽", "音乐"}},
    {TEXT::WORD_SOUNDS, "word_sounds", {"Sounds", "Sons", "Suoni", "Töne", "Sonidos", "効果音", "音效"}},
    {TEXT::WORD_TUTORIAL,
     "word_tutorial",
     {"Tutorial", "Tutoriel", "Tutorial", "Tutorial", "Tutorial", "チュートリアル", "教程"}},
    {TEXT::WORD_BACK, "word_back", {"Back", "Retour", "Indietro", "Zurück", "Volver", "戻る", "返回"}},
    {TEXT::WORD_SKIP, "word_skip", {"Skip", "Passer", "Salta", "Überspringen", "Saltar", "スキップ", "跳过"}},
    {TEXT::WORD_ZONE, "word_zone", {"Zone", "Zone", "Zona", "Zone", "Zona", "ゾーン", "区域"}},
    {TEXT::WORD_MONSTER_BASE,
     "word_monster_base",
     {"Monster base", "Base des monstres", "Base dei mostri", "Monsterbasis", "Base de monstruos",
      "モンスターの基地", "怪物基地"}},
    {TEXT::MODE_CASUAL,
     "mode_casual",
     {"Casual", "Détente", "Facile", "Entspannt", "Relajado", "カジュアル", "休闲"}},
    {TEXT::MODE_ADVANCED,
     "mode_advanced",
     {"Advanced", "Avancé", "Avanzata", "Fortgeschritten", "Avanzado", "上級", "进阶"}},
    {TEXT::TAP_SWITCH_MODE,
     "tap_switch_mode",
     {"Tap to switch mode", "Touche pour changer de mode", "Tocca per cambiare modalità",
      "Tippen zum Moduswechsel", "Toca para cambiar de modo", "タップでモード切替", "点击切换模式"}},
    {TEXT::HOWTO_TITLE,
     "howto_title",
     {"How to play", "Comment jouer", "Come si gioca", "So wird gespielt", "Cómo jugar", "遊び方",
      "玩法说明"}},
    {TEXT::HOWTO_STEER_TITLE,
     "howto_steer_title",
     {"Steering", "Se diriger", "Come muoversi", "Steuern", "Cómo moverse", "操作方法", "操控"}},
    {TEXT::HOWTO_STEER_BODY,
     "howto_steer_body",
     {"Touch the screen and the jellyfish swims towards your finger. Prefer a virtual pad? Switch controls "
      "in the "
      "options.",
      "Touche l'écran et la méduse nage vers ton doigt. Tu préfères une manette virtuelle ? Change les "
      "commandes "
      "dans les options.",
      "Tocca lo schermo e la medusa nuota verso il tuo dito. Preferisci un joystick virtuale? Cambia i "
      "comandi "
      "nelle opzioni.",
      "Berühre den Bildschirm, und die Qualle schwimmt zu deinem Finger. Lieber ein virtuelles Steuerkreuz? "
      "Stelle es in den Optionen um.",
      "Toca la pantalla y la medusa nadará hacia tu dedo. ¿Prefieres un mando virtual? Cambia los controles "
      "en "
      "las opciones.",
      "画面にタッチすると、クラゲが指の方へ泳ぎます。バーチャルパッドが好みなら、設定で操作を切り替えよう。",
      "触摸屏幕，水母就会游向你的手指。喜欢虚拟摇杆？可以在选项中切换操控方式。"}},
    {TEXT::HOWTO_EGGS_TITLE,
     "howto_eggs_title",
     {"Eggs and babies", "Œufs et bébés", "Uova e piccoli", "Eier und Babys", "Huevos y crías",
      "タマゴと赤ちゃん", "蛋与宝宝"}},
    {TEXT::HOWTO_EGGS_BODY,
     "howto_eggs_body",
     {"Swim into eggs to break them. The babies inside join your swarm and follow you everywhere. Keep them "
      "safe!",
      "Nage dans les œufs pour les casser. Les bébés qui en sortent rejoignent ton essaim et te suivent "
      "partout. "
      "Protège-les !",
      "Nuota contro le uova per romperle. I piccoli al loro interno si uniscono al tuo sciame e ti seguono "
      "ovunque. Proteggili!",
      "Schwimm gegen die Eier, um sie zu knacken. Die Babys darin schließen sich deinem Schwarm an und "
      "folgen "
      "dir überallhin. Beschütze sie!",
      "Nada contra los huevos para romperlos. Las crías de su interior se unen a tu enjambre y te siguen a "
      "todas partes. ¡Protégelas!",
      "タマゴに体当たりして割ろう。中の赤ちゃんが群れに加わり、どこまでもついてきます。しっかり守ってあげよう"
      "！",
      "游向蛋就能把它打破。里面的宝宝会加入你的队伍，一直跟着你。好好保护它们！"}},
    {TEXT::HOWTO_ITEMS_TITLE,
     "howto_items_title",
     {"Power-ups", "Pouvoirs", "Potenziamenti", "Power-ups", "Poderes", "パワーアップ", "能力道具"}},
    {TEXT::HOWTO_ITEMS_BODY,
     "howto_items_body",
     {"Glowing items give you powers: shock wave, ice, lightning, explosions, homing darts, a net, a shield, "
      "a "
      "powered tail and extra lives.",
      "Les objets lumineux donnent des pouvoirs : onde de choc, glace, foudre, explosions, dards à tête "
      "chercheuse, filet, bouclier, queue renforcée et vies en plus.",
      "Gli oggetti luminosi danno poteri: onda d'urto, ghiaccio, fulmini, esplosioni, dardi a ricerca, rete, "
      "scudo, coda potenziata e vite extra.",
      "Leuchtende Gegenstände verleihen Kräfte: Schockwelle, Eis, Blitz, Explosionen, zielsuchende Pfeile, "
      "Netz, "
      "Schild, verstärkter Schweif und Extraleben.",
      "Los objetos brillantes dan poderes: onda expansiva, hielo, rayos, explosiones, dardos teledirigidos, "
      "red, "
      "escudo, cola potenciada y vidas extra.",
      "光るアイテムでパワーを手に入れよう：衝撃波、氷、雷、爆発、追尾ダーツ、ネット、シールド、強化しっぽ、そ"
      "して1UP。",
      "发光的道具能赋予你能力：冲击波、冰冻、闪电、爆炸、追踪飞镖、网、护盾、强化尾巴和额外生命。"}},
    {TEXT::HOWTO_MONSTERS_TITLE,
     "howto_monsters_title",
     {"Monsters", "Monstres", "Mostri", "Monster", "Monstruos", "モンスター", "怪物"}},
    {TEXT::HOWTO_MONSTERS_BODY,
     "howto_monsters_body",
     {"Monsters hunt your swarm. Lash them with your tail or use a power, but keep away from their heads. "
      "From "
      "zone 3 on, a boss is waiting.",
      "Les monstres chassent ton essaim. Fouette-les avec ta queue ou utilise un pouvoir, mais évite leur "
      "tête. "
      "Dès la zone 3, un boss t'attend.",
      "I mostri danno la caccia al tuo sciame. Colpiscili con la coda o usa un potere, ma stai lontano dalla "
      "loro testa. Dalla zona 3 ti aspetta un boss.",
      "Monster jagen deinen Schwarm. Schlag sie mit dem Schweif oder nutze eine Kraft, aber meide ihre "
      "Köpfe. "
      "Ab Zone 3 wartet ein Boss.",
      "Los monstruos cazan tu enjambre. Golpéalos con la cola o usa un poder, pero aléjate de sus cabezas. "
      "Desde la zona 3 te espera un jefe.",
      "モンスターは群れを狙ってきます。しっぽで叩くかパワーで倒そう。でも頭には近づかないで。ゾーン3からはボ"
      "スが待っています。",
      "怪物会追捕你的队伍。用尾巴抽打它们或使用能力，但要远离它们的头。从第3区域开始会有首领等着你。"}},
    {TEXT::HOWTO_JUMP_TITLE,
     "howto_jump_title",
     {"Jumping out", "Sortir de la planète", "Saltare fuori", "Hinausspringen", "Saltar fuera",
      "惑星から脱出", "跳出星球"}},
    {TEXT::HOWTO_JUMP_BODY,
     "howto_jump_body",
     {"When the swarm gauge is full, swim to the rim and swipe outward quickly. A rift gate opens and your "
      "babies are released for points.",
      "Quand la jauge de l'essaim est pleine, nage jusqu'au bord et glisse vite vers l'extérieur. Une faille "
      "s'ouvre et tes bébés sont libérés contre des points.",
      "Quando l'indicatore dello sciame è pieno, nuota fino al bordo e scorri veloce verso l'esterno. Si "
      "apre un "
      "varco e i piccoli vengono liberati per fare punti.",
      "Ist die Schwarmanzeige voll, schwimm zum Rand und wische schnell nach außen. Ein Riss öffnet sich und "
      "deine Babys werden für Punkte freigelassen.",
      "Cuando el indicador del enjambre esté lleno, nada hasta el borde y desliza rápido hacia fuera. Se "
      "abre "
      "una grieta y tus crías se liberan a cambio de puntos.",
      "群れゲージが満タンになったら、縁まで泳いで外へすばやくスワイプ。裂け目のゲートが開き、赤ちゃんたちが解"
      "放されてポイントになります。",
      "队伍槽满后，游到边缘并快速向外滑动。裂隙之门打开，宝宝们被释放并为你换来分数。"}},
    {TEXT::HOWTO_SPACE_TITLE,
     "howto_space_title",
     {"Outer space", "L'espace", "Lo spazio", "Der Weltraum", "El espacio", "宇宙空間", "外太空"}},
    {TEXT::HOWTO_SPACE_BODY,
     "howto_space_body",
     {"Between planets you drift through space. Each planet pulls you with its gravity; dive into one and it "
      "becomes your next zone.",
      "Entre les planètes, tu dérives dans l'espace. Chaque planète t'attire par sa gravité ; plonge dans "
      "l'une "
      "d'elles et elle devient ta prochaine zone.",
      "Tra un pianeta e l'altro vaghi nello spazio. Ogni pianeta ti attira con la sua gravità: tuffati in "
      "uno e "
      "diventerà la tua prossima zona.",
      "Zwischen den Planeten treibst du durchs All. Jeder Planet zieht dich mit seiner Schwerkraft an; "
      "tauche in "
      "einen ein, und er wird deine nächste Zone.",
      "Entre planetas vagas por el espacio. Cada planeta te atrae con su gravedad; sumérgete en uno y será "
      "tu "
      "próxima zona.",
      "惑星と惑星のあいだは宇宙をただよいます。惑星は重力で引き寄せてきます。飛び込んだ惑星が次のゾーンです"
      "。",
      "在星球之间，你会在太空中漂流。每颗星球都会用引力拉住你；潜入其中一颗，它就是你的下一个区域。"}},
    {TEXT::HOWTO_STARS_TITLE,
     "howto_stars_title",
     {"Stars and the bonus planet", "Étoiles et planète bonus", "Stelle e pianeta bonus",
      "Sterne und Bonusplanet", "Estrellas y planeta bonus", "星とボーナス惑星", "星星与奖励星球"}},
    {TEXT::HOWTO_STARS_BODY,
     "howto_stars_body",
     {"Collect stars of four colours. With eight of each, a bonus planet opens: break its eggs, take the key "
      "and jump out before the countdown ends.",
      "Ramasse des étoiles de quatre couleurs. Avec huit de chaque, une planète bonus s'ouvre : casse ses "
      "œufs, "
      "prends la clé et saute avant la fin du compte à rebours.",
      "Raccogli stelle di quattro colori. Con otto di ciascuno si apre un pianeta bonus: rompi le sue uova, "
      "prendi la chiave e salta fuori prima della fine del conto alla rovescia.",
      "Sammle Sterne in vier Farben. Mit acht von jeder öffnet sich ein Bonusplanet: Knacke seine Eier, nimm "
      "den "
      "Schlüssel und spring hinaus, bevor der Countdown endet.",
      "Recoge estrellas de cuatro colores. Con ocho de cada una se abre un planeta bonus: rompe sus huevos, "
      "toma "
      "la llave y sal antes de que acabe la cuenta atrás.",
      "4色の星を集めよう。各色8個そろうとボーナス惑星が開きます。タマゴを割り、カギを取って、カウントダウンが"
      "終わる前に脱出しよう。",
      "收集四种颜色的星星。每种集齐八颗，奖励星球就会开启：打破里面的蛋，拿到钥匙，在倒计时结束前跳出去。"}},
    {TEXT::HOWTO_CHECKPOINTS_TITLE,
     "howto_checkpoints_title",
     {"Checkpoints and modes", "Points de contrôle et modes", "Checkpoint e modalità", "Checkpoints und Modi",
      "Puntos de control y modos", "チェックポイントとモード", "检查点与模式"}},
    {TEXT::HOWTO_CHECKPOINTS_BODY,
     "howto_checkpoints_body",
     {"From zone 2 on, entering a zone saves a checkpoint: every zone in casual mode, every third zone in "
      "advanced mode. Each mode keeps its own records.",
      "Dès la zone 2, entrer dans une zone enregistre un point de contrôle : chaque zone en mode détente, "
      "une "
      "zone sur trois en mode avancé. Chaque mode a ses records.",
      "Dalla zona 2, entrare in una zona salva un checkpoint: ogni zona in modalità facile, una zona su tre "
      "in "
      "modalità avanzata. Ogni modalità ha i suoi record.",
      "Ab Zone 2 speichert das Betreten einer Zone einen Checkpoint: jede Zone im entspannten Modus, jede "
      "dritte "
      "im fortgeschrittenen. Jeder Modus hat eigene Rekorde.",
      "Desde la zona 2, al entrar en una zona se guarda un punto de control: cada zona en modo casual, una "
      "de "
      "cada tres en modo avanzado. Cada modo tiene sus récords.",
      "ゾーン2からは、ゾーンに入るとチェックポイントが保存されます。カジュアルでは毎ゾーン、上級では3ゾーンご"
      "と。記録はモードごとに残ります。",
      "从第2区域开始，进入区域时会保存检查点：休闲模式每个区域保存一次，进阶模式每三个区域一次。两种模式的纪"
      "录分开保存。"}},
    {TEXT::HOWTO_TIPS_TITLE,
     "howto_tips_title",
     {"Tips", "Astuces", "Consigli", "Tipps", "Consejos", "ヒント", "小贴士"}},
    {TEXT::HOWTO_TIPS_BODY,
     "howto_tips_body",
     {"Keep moving: a swarm on the move is harder to catch. Break eggs one after another for combos, and "
      "save "
      "your powers for the bosses.",
      "Reste en mouvement : un essaim qui bouge est plus dur à attraper. Casse les œufs à la suite pour des "
      "combos et garde tes pouvoirs pour les boss.",
      "Continua a muoverti: uno sciame in movimento è più difficile da prendere. Rompi le uova una dopo "
      "l'altra "
      "per le combo e conserva i poteri per i boss.",
      "Bleib in Bewegung: Ein Schwarm in Bewegung ist schwerer zu fangen. Knacke Eier nacheinander für "
      "Kombos "
      "und spar deine Kräfte für die Bosse auf.",
      "No dejes de moverte: un enjambre en movimiento es más difícil de atrapar. Rompe huevos seguidos para "
      "hacer combos y guarda tus poderes para los jefes.",
      "止まらずに動き続けよう。動いている群れは捕まりにくい。タマゴを続けて割るとコンボに。パワーはボス戦に取"
      "っておこう。",
      "保持移动：移动中的队伍更难被抓住。连续打破蛋可以打出连击，把能力留给首领战。"}},
    {TEXT::CREDITS_TITLE,
     "credits_title",
     {"Credits", "Crédits", "Riconoscimenti", "Mitwirkende", "Créditos", "クレジット", "制作人员"}},
    {TEXT::CREDITS_DESIGN,
     "credits_design",
     {"Game design", "Conception", "Game design", "Spieldesign", "Diseño del juego", "ゲームデザイン",
      "游戏设计"}},
    {TEXT::CREDITS_CODE,
     "credits_code",
     {"Programming", "Programmation", "Programmazione", "Programmierung", "Programación", "プログラム",
      "程序"}},
    {TEXT::CREDITS_ART, "credits_art", {"Art", "Graphismes", "Grafica", "Grafik", "Arte", "アート", "美术"}},
    {TEXT::CREDITS_MUSIC,
     "credits_music",
     {"Music and sound", "Musique et sons", "Musica e suoni", "Musik und Ton", "Música y sonido",
      "音楽・サウンド", "音乐与音效"}},
    {TEXT::CREDITS_TEAM,
     "credits_team",
     {"The Morvalind team", "L'équipe Morvalind", "Il team di Morvalind", "Das Morvalind-Team",
      "El equipo de Morvalind", "Morvalind チーム", "Morvalind 团队"}},
    {TEXT::CREDITS_THANKS,
     "credits_thanks",
     {"Thank you for playing!", "Merci d'avoir joué !", "Grazie per aver giocato!", "Danke fürs Spielen!",
      "¡Gracias por jugar!", "遊んでくれてありがとう！", "感谢游玩！"}},
};

// COUNT stands last in the enum and no value there is set by hand, so it equals the number of
// texts. The order check further down cannot replace this one: with the last row left out, every
// remaining row would still sit at its own index and pass, yet a lookup of the last text would
// read past the end of the array. To add a text, put its value before COUNT and its row at the
// same place in the table.
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == static_cast<size_t>(TEXT::COUNT),
              "one row per TEXT value");

// Compares each row's id with the row's own index and stops at the first difference. Being
// constexpr, it can run inside the static_assert below, so the check costs nothing when the
// program runs and a misplaced row cannot get as far as a wrong caption. It also rules out
// duplicates, since one id cannot equal two different indices.
constexpr bool rowsInEnumOrder() {
    // The bound comes from the array itself and not from TEXT::COUNT, so the loop stays inside the
    // table even when the two disagree, and the count check alone reports that case. If the rows
    // of OBJECTIVE_EGGS (8) and OBJECTIVE_TAIL (9) changed places, the loop would meet id 9 at
    // index 8 and return false there.
    for (size_t i = 0; i < sizeof(kEntries) / sizeof(kEntries[0]); ++i)
        if (static_cast<size_t>(kEntries[i].id) != i) return false;
    // Reached only when row i holds the value i for the whole table. Together with the count check
    // this means that every TEXT value below COUNT has exactly one row, found at its own number.
    return true;
}
// The row count alone would accept two swapped rows, and both texts would then show each other's
// words without any error. After moving a value in the enum, move its row by the same amount, or
// the build stops here.
static_assert(rowsInEnumOrder(), "rows follow the TEXT order, so lookups index directly");

// The single place where a TEXT becomes a row; the public lookups all pass through it. It returns
// a reference into the constant table, which lives as long as the program, so the strings handed
// out further up stay valid and callers must not free them.
const t_entry& entry(TEXT id) {
    // The conversion to an unsigned type lets one comparison cover both ends: a negative value
    // cast into TEXT turns into a very large number and fails the same test as one that is too
    // high.
    const size_t i = static_cast<size_t>(id);
    // A value outside the table, COUNT included, gets row 0, the saved checkpoint text, instead of
    // reading beyond the array. The result is therefore never a null row, but an unexpected
    // "Checkpoint saved" in a picture can mean that a wrong id was passed. Comparing with COUNT is
    // enough only because the count check ties it to the number of rows.
    return kEntries[i < static_cast<size_t>(TEXT::COUNT) ? i : 0];
}

}  // namespace

// Walks the codes in language order, so the position found is also the column in each row's words.
// The order of kLanguageCodes and the order of the seven strings in a row must therefore change
// together; no check compares them.
int languageIndex(std::string_view code) {
    // The comparison is by content and length and is case-sensitive: "fr" gives 1, while "FR" and
    // "fr-CA" match nothing. The view need not end in a zero byte, so a piece cut out of a longer
    // asset name can be passed directly. The table uses "jp" and "cn", so the codes "ja" and "zh"
    // are not found either.
    for (int i = 0; i < kLanguageCount; ++i)
        if (code == kLanguageCodes[i]) return i;
    // The -1 lies outside the columns on purpose: translate treats it like any other bad number
    // and falls back to English. A caller that uses the result as an index of its own has to test
    // for it first, as an empty or unknown code also ends here.
    return -1;
}

// Picks the row by id and the column by language, each with its own fallback, so one bad argument
// does not spoil the other: a valid text in an unknown language still gives that text, in English.
// The returned string may hold '\n' line breaks, which the drawing side has to split. For example,
// WELL_DONE with language 3 reads row 14, column 3 and gives "Gut gemacht!".
const char* translate(TEXT id, int language) {
    // The range test has to come before the indexing, because operator[] of std::array does not
    // check its argument. Both ends matter: -1 arrives here from languageIndex, and 7 would be one
    // past the last column.
    return entry(id).words[language >= 0 && language < kLanguageCount ? language : 0];
}

// Only converts the code and leaves the rest to the overload above, so both share one fallback
// rule. A string literal picks this overload by itself, since it converts to a string_view and not
// to an int. A null pointer must not be passed as the code, because building a string_view from it
// reads the string's length.
const char* translate(TEXT id, std::string_view code) {
    // An unknown code travels on as -1 and becomes column 0 in the other overload. For example,
    // WORD_BACK with "cn" becomes column 6 and gives "返回", while the same text with "pt" becomes
    // -1 and gives "Back".
    return translate(id, languageIndex(code));
}

// Takes no language, so the same text has the same name in every language's output, which makes it
// fit for comparing runs or finding a text in a log.
const char* textKey(TEXT id) {
    // An id outside the table yields the key of row 0, "checkpoint_saved", just as translate
    // yields that row's words. The key and the wording therefore always describe the same row,
    // even for a bad id.
    return entry(id).key;
}

}  // namespace assetgen
