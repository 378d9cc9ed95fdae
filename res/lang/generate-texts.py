#!/usr/bin/env python3
# -*- coding: utf-8 -*-
"""Writes the language text files and the help topic sources from one table of texts.

The files it writes (res/lang/*.ini as UTF-16LE with a byte-order mark, res/help/<folder>/*)
are the ones the build uses and are kept in the repository; run this after changing a text
here so that labels and the help pages that quote them stay alike:

    python3 res/lang/generate-texts.py
"""
import html
import os
import sys

LAYOUT = [
 ("FUNCTION LIST", [("IDOK","ok"),("IDCANCEL","cancel"),("IDD_GENERAL_PAGE","general"),("IDD_SETTING_PAGE","settings"),("IDD_MONITOR_PAGE","monitor"),("IDD_ABOUT_PAGE","about")]),
 ("APPLICATION_TITLE", [("TITLE_NAME","title")]),
 ("GENERAL_PAGE", [("IDC_CONTROLLER_STATIC","controller_list"),("IDC_LANGUAGE_STATIC","language"),("IDC_FREE_BTN","free_draw"),("IDC_ADVANCE_BTN","advanced_btn"),("IDC_SCAN_BTN","refresh"),("IDC_DEVICE_LIST_ITEM1","col_controller"),("IDC_DEVICE_LIST_ITEM2","col_firmware"),("IDC_DEVICE_LIST_ITEM3","col_display"),("IDC_CALIB_4","lin9")]),
 ("COMPESATION_PAGE", [("IDC_COMPESATION_STATIC","edge_comp"),("IDC_LEFT_EDGE","left"),("IDC_RIGHT_EDGE","right"),("IDC_UP_EDGE","top"),("IDC_BOTTOM_EDGE","bottom"),
    ("IDC_SMALL_BTN1","smaller"),("IDC_SMALL_BTN2","smaller"),("IDC_SMALL_BTN3","smaller"),("IDC_SMALL_BTN4","smaller"),
    ("IDC_LARGE_BTN1","larger"),("IDC_LARGE_BTN2","larger"),("IDC_LARGE_BTN3","larger"),("IDC_LARGE_BTN4","larger"),
    ("IDC_SENSITIVITY_STATIC","sensitivity"),("IDC_PTS25","lin25"),("IDC_PTS9","cal4")]),
 ("ADVANCE_PAGE", [("ADVANCE_TITLE","advanced_title"),("IDD_COMPESATION_PAGE","compensation"),("IDOK","ok"),("IDCANCEL","cancel")]),
 ("SETTINGS_PAGE", [("IDC_SOUND_STATIC","sound"),("IDC_MEDIA_SOUND","media"),("IDC_BUZZER_SOUND","buzzer"),("IDC_DOWN_FILE","down_file"),("IDC_UP_FILE","up_file"),
    ("IDC_FREQ_STATIC","freq"),("IDC_DURATION_STATIC","duration"),("IDC_PLAY_DOWN","play_down"),("IDC_PLAY_UP","play_up"),("IDC_MOUSE_STATIC","touch_mode"),
    ("IDC_DRAWING_MODE","drawing"),("IDC_BUTTON_MODE","button_mode"),("IDC_AUTO_RIGHT_STATIC","right_time_label"),("IDC_AUTO_ENABLE","auto_enable"),
    ("IDC_RIGHT_TIME_STATIC","right_group"),("IDC_MANUAL_RIGHT_CLICK","manual_start"),("IDC_MANUAL_RIGHT_CLICKNO","manual_stop"),
    ("IDC_DBSETTING_STATIC","dbl_group"),("IDC_DBSPEED_STATIC","dbl_speed"),("IDC_DBAREA_STATIC","dbl_area")]),
 ("MONITORS_PAGE", [("IDC_DISPLAY_STATIC","display")]),
 ("ABOUT_PAGE", [("IDC_APPLICATION_NAME","app_name"),("IDC_ABOUT_TEXT","about_text"),("IDC_RS232_VERSION","serial_driver")]),
]

def T(s):
    d = {}
    for line in s.strip().split("\n"):
        k, v = line.split("=", 1)
        d[k.strip()] = v.strip()
    d["title"] = "Zentrova"
    return d

L = {}
L["English"] = T("""
ok=OK
cancel=Cancel
general=General
settings=Settings
monitor=Monitor
about=About
controller_list=Controller list
language=Language
free_draw=Free draw
advanced_btn=Advanced
refresh=Refresh devices
col_controller=Controller
col_firmware=Firmware version
col_display=Display
lin9=9-point linearization
edge_comp=Edge compensation
left=Left edge
right=Right edge
top=Top edge
bottom=Bottom edge
smaller=Smaller
larger=Larger
sensitivity=Sensitivity
lin25=25-point linearization
cal4=4-point calibration
advanced_title=Advanced
compensation=Compensation
sound=Sound
media=Media sound
buzzer=Buzzer sound
down_file=Select down sound
up_file=Select up sound
freq=Frequency
duration=Duration
play_down=Play on touch down
play_up=Play on lift up
touch_mode=Touch mode
drawing=Drawing mode
button_mode=Button mode
right_time_label=Right click time
auto_enable=Enable auto right click
right_group=Right click settings
manual_start=Start manual right click tool
manual_stop=Stop manual right click tool
dbl_group=Double click settings
dbl_speed=Speed (slow <-> fast)
dbl_area=Area (small <-> large)
display=Display
app_name=Zentrova touch panel utility
about_text=Zentrova configures the touch panels attached to this PC: calibration, linearization, touch mode, sound, edge compensation and display mapping.
serial_driver=Serial driver version
""")
L["ChineseTraditional"] = T("""
ok=確定
cancel=取消
general=一般
settings=設定
monitor=顯示器
about=關於
controller_list=控制器清單
language=語言
free_draw=自由繪圖
advanced_btn=進階
refresh=重新整理裝置
col_controller=控制器
col_firmware=韌體版本
col_display=顯示器
lin9=9 點線性化
edge_comp=邊緣補償
left=左邊緣
right=右邊緣
top=上邊緣
bottom=下邊緣
smaller=變小
larger=變大
sensitivity=靈敏度
lin25=25 點線性化
cal4=4 點校正
advanced_title=進階
compensation=補償
sound=聲音
media=多媒體音效
buzzer=蜂鳴器
down_file=選擇按下音效
up_file=選擇放開音效
freq=頻率
duration=持續時間
play_down=按下時播放
play_up=放開時播放
touch_mode=觸控模式
drawing=繪圖模式
button_mode=按鍵模式
right_time_label=右鍵時間
auto_enable=啟用自動右鍵
right_group=右鍵設定
manual_start=啟動手動右鍵工具
manual_stop=停止手動右鍵工具
dbl_group=按兩下設定
dbl_speed=速度 (慢 <-> 快)
dbl_area=範圍 (小 <-> 大)
display=顯示器
app_name=Zentrova 觸控面板工具程式
about_text=Zentrova 用於設定連接到這台電腦的觸控面板：校正、線性化、觸控模式、聲音、邊緣補償與顯示器對應。
serial_driver=序列埠驅動程式版本
""")
L["ChineseSimplified"] = T("""
ok=确定
cancel=取消
general=常规
settings=设置
monitor=显示器
about=关于
controller_list=控制器列表
language=语言
free_draw=自由绘图
advanced_btn=高级
refresh=刷新设备
col_controller=控制器
col_firmware=固件版本
col_display=显示器
lin9=9 点线性化
edge_comp=边缘补偿
left=左边缘
right=右边缘
top=上边缘
bottom=下边缘
smaller=减小
larger=增大
sensitivity=灵敏度
lin25=25 点线性化
cal4=4 点校准
advanced_title=高级
compensation=补偿
sound=声音
media=媒体声音
buzzer=蜂鸣器
down_file=选择按下声音
up_file=选择抬起声音
freq=频率
duration=持续时间
play_down=按下时播放
play_up=抬起时播放
touch_mode=触摸模式
drawing=绘图模式
button_mode=按键模式
right_time_label=右键时间
auto_enable=启用自动右键
right_group=右键设置
manual_start=启动手动右键工具
manual_stop=停止手动右键工具
dbl_group=双击设置
dbl_speed=速度 (慢 <-> 快)
dbl_area=范围 (小 <-> 大)
display=显示器
app_name=Zentrova 触摸屏工具
about_text=Zentrova 用于设置连接到本计算机的触摸屏：校准、线性化、触摸模式、声音、边缘补偿和显示器映射。
serial_driver=串口驱动程序版本
""")
L["German"] = T("""
ok=OK
cancel=Abbrechen
general=Allgemein
settings=Einstellungen
monitor=Monitor
about=Info
controller_list=Controller-Liste
language=Sprache
free_draw=Freies Zeichnen
advanced_btn=Erweitert
refresh=Geräte aktualisieren
col_controller=Controller
col_firmware=Firmware-Version
col_display=Bildschirm
lin9=9-Punkt-Linearisierung
edge_comp=Randkompensation
left=Linker Rand
right=Rechter Rand
top=Oberer Rand
bottom=Unterer Rand
smaller=Kleiner
larger=Größer
sensitivity=Empfindlichkeit
lin25=25-Punkt-Linearisierung
cal4=4-Punkt-Kalibrierung
advanced_title=Erweitert
compensation=Kompensation
sound=Ton
media=Medienton
buzzer=Summer
down_file=Berührungston wählen
up_file=Loslasston wählen
freq=Frequenz
duration=Dauer
play_down=Beim Berühren abspielen
play_up=Beim Loslassen abspielen
touch_mode=Touch-Modus
drawing=Zeichenmodus
button_mode=Tastenmodus
right_time_label=Rechtsklick-Zeit
auto_enable=Auto-Rechtsklick aktivieren
right_group=Rechtsklick-Einstellungen
manual_start=Manuelles Rechtsklick-Tool starten
manual_stop=Manuelles Rechtsklick-Tool beenden
dbl_group=Doppelklick-Einstellungen
dbl_speed=Tempo (langsam <-> schnell)
dbl_area=Bereich (klein <-> groß)
display=Bildschirm
app_name=Zentrova Touchpanel-Dienstprogramm
about_text=Zentrova richtet die an diesen PC angeschlossenen Touchpanels ein: Kalibrierung, Linearisierung, Touch-Modus, Ton, Randkompensation und Bildschirmzuordnung.
serial_driver=Version des seriellen Treibers
""")
L["French"] = T("""
ok=OK
cancel=Annuler
general=Général
settings=Paramètres
monitor=Écrans
about=À propos
controller_list=Liste des contrôleurs
language=Langue
free_draw=Dessin libre
advanced_btn=Avancé
refresh=Actualiser les périphériques
col_controller=Contrôleur
col_firmware=Version du micrologiciel
col_display=Écran
lin9=Linéarisation 9 points
edge_comp=Compensation des bords
left=Bord gauche
right=Bord droit
top=Bord supérieur
bottom=Bord inférieur
smaller=Réduire
larger=Agrandir
sensitivity=Sensibilité
lin25=Linéarisation 25 points
cal4=Calibrage 4 points
advanced_title=Avancé
compensation=Compensation
sound=Son
media=Son multimédia
buzzer=Bip sonore
down_file=Son d'appui...
up_file=Son de relâchement...
freq=Fréquence
duration=Durée
play_down=Jouer à l'appui
play_up=Jouer au relâchement
touch_mode=Mode tactile
drawing=Mode dessin
button_mode=Mode bouton
right_time_label=Délai du clic droit
auto_enable=Activer le clic droit auto
right_group=Paramètres du clic droit
manual_start=Démarrer l'outil de clic droit manuel
manual_stop=Arrêter l'outil de clic droit manuel
dbl_group=Paramètres du double-clic
dbl_speed=Vitesse (lente <-> rapide)
dbl_area=Zone (petite <-> grande)
display=Écrans
app_name=Utilitaire d'écran tactile Zentrova
about_text=Zentrova configure les dalles tactiles reliées à ce PC : calibrage, linéarisation, mode tactile, son, compensation des bords et affectation des écrans.
serial_driver=Version du pilote série
""")
L["Arabic"] = T("""
ok=موافق
cancel=إلغاء
general=عام
settings=الإعدادات
monitor=الشاشات
about=حول
controller_list=قائمة وحدات التحكم
language=اللغة
free_draw=رسم حر
advanced_btn=متقدم
refresh=تحديث الأجهزة
col_controller=وحدة التحكم
col_firmware=إصدار البرنامج الثابت
col_display=الشاشة
lin9=تسوية خطية بـ 9 نقاط
edge_comp=تعويض الحواف
left=الحافة اليسرى
right=الحافة اليمنى
top=الحافة العليا
bottom=الحافة السفلى
smaller=تصغير
larger=تكبير
sensitivity=الحساسية
lin25=تسوية خطية بـ 25 نقطة
cal4=معايرة بـ 4 نقاط
advanced_title=متقدم
compensation=التعويض
sound=الصوت
media=صوت الوسائط
buzzer=صوت الصافرة
down_file=اختيار صوت اللمس
up_file=اختيار صوت الرفع
freq=التردد
duration=المدة
play_down=تشغيل عند اللمس
play_up=تشغيل عند الرفع
touch_mode=وضع اللمس
drawing=وضع الرسم
button_mode=وضع الزر
right_time_label=مدة النقر الأيمن
auto_enable=تمكين النقر الأيمن التلقائي
right_group=إعدادات النقر الأيمن
manual_start=تشغيل أداة النقر الأيمن اليدوي
manual_stop=إيقاف أداة النقر الأيمن اليدوي
dbl_group=إعدادات النقر المزدوج
dbl_speed=السرعة (بطيئة <-> سريعة)
dbl_area=المساحة (صغيرة <-> كبيرة)
display=الشاشة
app_name=أداة لوحة اللمس Zentrova
about_text=يضبط Zentrova لوحات اللمس المتصلة بهذا الكمبيوتر: المعايرة والتسوية الخطية ووضع اللمس والصوت وتعويض الحواف وربط الشاشات.
serial_driver=إصدار برنامج تشغيل المنفذ التسلسلي
""")
L["Greek"] = T("""
ok=OK
cancel=Άκυρο
general=Γενικά
settings=Ρυθμίσεις
monitor=Οθόνες
about=Πληροφορίες
controller_list=Λίστα ελεγκτών
language=Γλώσσα
free_draw=Ελεύθερη σχεδίαση
advanced_btn=Προηγμένα
refresh=Ανανέωση συσκευών
col_controller=Ελεγκτής
col_firmware=Έκδοση υλικολογισμικού
col_display=Οθόνη
lin9=Γραμμικοποίηση 9 σημείων
edge_comp=Αντιστάθμιση άκρων
left=Αριστερό άκρο
right=Δεξί άκρο
top=Πάνω άκρο
bottom=Κάτω άκρο
smaller=Μικρότερο
larger=Μεγαλύτερο
sensitivity=Ευαισθησία
lin25=Γραμμικοποίηση 25 σημείων
cal4=Βαθμονόμηση 4 σημείων
advanced_title=Προηγμένα
compensation=Αντιστάθμιση
sound=Ήχος
media=Ήχος πολυμέσων
buzzer=Βομβητής
down_file=Ήχος πατήματος...
up_file=Ήχος ανύψωσης...
freq=Συχνότητα
duration=Διάρκεια
play_down=Ήχος στο πάτημα
play_up=Ήχος στην ανύψωση
touch_mode=Λειτουργία αφής
drawing=Λειτουργία σχεδίασης
button_mode=Λειτουργία κουμπιού
right_time_label=Χρόνος δεξιού κλικ
auto_enable=Αυτόματο δεξί κλικ
right_group=Ρυθμίσεις δεξιού κλικ
manual_start=Έναρξη εργαλείου χειροκίνητου δεξιού κλικ
manual_stop=Διακοπή εργαλείου χειροκίνητου δεξιού κλικ
dbl_group=Ρυθμίσεις διπλού κλικ
dbl_speed=Ταχύτητα (αργή <-> γρήγορη)
dbl_area=Περιοχή (μικρή <-> μεγάλη)
display=Οθόνη
app_name=Βοηθητικό πρόγραμμα οθόνης αφής Zentrova
about_text=Το Zentrova ρυθμίζει τις οθόνες αφής που είναι συνδεδεμένες σε αυτόν τον υπολογιστή: βαθμονόμηση, γραμμικοποίηση, λειτουργία αφής, ήχος, αντιστάθμιση άκρων και αντιστοίχιση οθονών.
serial_driver=Έκδοση σειριακού προγράμματος οδήγησης
""")
L["Italian"] = T("""
ok=OK
cancel=Annulla
general=Generale
settings=Impostazioni
monitor=Monitor
about=Informazioni
controller_list=Elenco controller
language=Lingua
free_draw=Disegno libero
advanced_btn=Avanzate
refresh=Aggiorna dispositivi
col_controller=Controller
col_firmware=Versione firmware
col_display=Schermo
lin9=Linearizzazione a 9 punti
edge_comp=Compensazione bordi
left=Bordo sinistro
right=Bordo destro
top=Bordo superiore
bottom=Bordo inferiore
smaller=Riduci
larger=Aumenta
sensitivity=Sensibilità
lin25=Linearizzazione a 25 punti
cal4=Calibrazione a 4 punti
advanced_title=Avanzate
compensation=Compensazione
sound=Suono
media=Suono multimediale
buzzer=Cicalino
down_file=Suono alla pressione...
up_file=Suono al rilascio...
freq=Frequenza
duration=Durata
play_down=Suona alla pressione
play_up=Suona al rilascio
touch_mode=Modalità tocco
drawing=Modalità disegno
button_mode=Modalità pulsante
right_time_label=Tempo clic destro
auto_enable=Attiva clic destro automatico
right_group=Impostazioni clic destro
manual_start=Avvia strumento clic destro manuale
manual_stop=Arresta strumento clic destro manuale
dbl_group=Impostazioni doppio clic
dbl_speed=Velocità (lenta <-> veloce)
dbl_area=Area (piccola <-> grande)
display=Schermo
app_name=Utilità pannello touch Zentrova
about_text=Zentrova configura i pannelli touch collegati a questo PC: calibrazione, linearizzazione, modalità tocco, suono, compensazione dei bordi e associazione degli schermi.
serial_driver=Versione driver seriale
""")
L["PortugueseBrazil"] = T("""
ok=OK
cancel=Cancelar
general=Geral
settings=Configurações
monitor=Monitor
about=Sobre
controller_list=Lista de controladores
language=Idioma
free_draw=Desenho livre
advanced_btn=Avançado
refresh=Atualizar dispositivos
col_controller=Controlador
col_firmware=Versão do firmware
col_display=Tela
lin9=Linearização de 9 pontos
edge_comp=Compensação de bordas
left=Borda esquerda
right=Borda direita
top=Borda superior
bottom=Borda inferior
smaller=Diminuir
larger=Aumentar
sensitivity=Sensibilidade
lin25=Linearização de 25 pontos
cal4=Calibração de 4 pontos
advanced_title=Avançado
compensation=Compensação
sound=Som
media=Som de mídia
buzzer=Bipe
down_file=Som ao tocar...
up_file=Som ao soltar...
freq=Frequência
duration=Duração
play_down=Tocar ao pressionar
play_up=Tocar ao soltar
touch_mode=Modo de toque
drawing=Modo desenho
button_mode=Modo botão
right_time_label=Tempo do clique direito
auto_enable=Ativar clique direito automático
right_group=Clique direito
manual_start=Iniciar ferramenta de clique direito manual
manual_stop=Parar ferramenta de clique direito manual
dbl_group=Clique duplo
dbl_speed=Velocidade (lenta <-> rápida)
dbl_area=Área (pequena <-> grande)
display=Tela
app_name=Utilitário de tela sensível ao toque Zentrova
about_text=O Zentrova configura as telas sensíveis ao toque conectadas a este computador: calibração, linearização, modo de toque, som, compensação de bordas e mapeamento de telas.
serial_driver=Versão do driver serial
""")
L["PortuguesePortugal"] = T("""
ok=OK
cancel=Cancelar
general=Geral
settings=Definições
monitor=Monitor
about=Acerca de
controller_list=Lista de controladores
language=Idioma
free_draw=Desenho livre
advanced_btn=Avançadas
refresh=Atualizar dispositivos
col_controller=Controlador
col_firmware=Versão do firmware
col_display=Ecrã
lin9=Linearização de 9 pontos
edge_comp=Compensação das margens
left=Margem esquerda
right=Margem direita
top=Margem superior
bottom=Margem inferior
smaller=Diminuir
larger=Aumentar
sensitivity=Sensibilidade
lin25=Linearização de 25 pontos
cal4=Calibração de 4 pontos
advanced_title=Avançadas
compensation=Compensação
sound=Som
media=Som multimédia
buzzer=Sinal sonoro
down_file=Som ao tocar...
up_file=Som ao levantar...
freq=Frequência
duration=Duração
play_down=Reproduzir ao tocar
play_up=Reproduzir ao levantar
touch_mode=Modo de toque
drawing=Modo de desenho
button_mode=Modo de botão
right_time_label=Tempo do clique direito
auto_enable=Ativar clique direito automático
right_group=Clique direito
manual_start=Iniciar ferramenta de clique direito manual
manual_stop=Parar ferramenta de clique direito manual
dbl_group=Duplo clique
dbl_speed=Velocidade (lenta <-> rápida)
dbl_area=Área (pequena <-> grande)
display=Ecrã
app_name=Utilitário de ecrã tátil Zentrova
about_text=O Zentrova configura os ecrãs táteis ligados a este computador: calibração, linearização, modo de toque, som, compensação das margens e mapeamento de ecrãs.
serial_driver=Versão do controlador série
""")
L["Russian"] = T("""
ok=ОК
cancel=Отмена
general=Общие
settings=Параметры
monitor=Мониторы
about=О программе
controller_list=Список контроллеров
language=Язык
free_draw=Свободное рисование
advanced_btn=Дополнительно
refresh=Обновить устройства
col_controller=Контроллер
col_firmware=Версия микропрограммы
col_display=Дисплей
lin9=Линеаризация по 9 точкам
edge_comp=Компенсация краёв
left=Левый край
right=Правый край
top=Верхний край
bottom=Нижний край
smaller=Меньше
larger=Больше
sensitivity=Чувствительность
lin25=Линеаризация по 25 точкам
cal4=Калибровка по 4 точкам
advanced_title=Дополнительно
compensation=Компенсация
sound=Звук
media=Звуковой файл
buzzer=Зуммер
down_file=Звук касания...
up_file=Звук отпускания...
freq=Частота
duration=Длительность
play_down=Звук при касании
play_up=Звук при отпускании
touch_mode=Режим касания
drawing=Режим рисования
button_mode=Режим кнопки
right_time_label=Время правого щелчка
auto_enable=Автоматический правый щелчок
right_group=Правый щелчок
manual_start=Запустить инструмент ручного правого щелчка
manual_stop=Остановить инструмент ручного правого щелчка
dbl_group=Двойной щелчок
dbl_speed=Скорость (медленно <-> быстро)
dbl_area=Область (малая <-> большая)
display=Дисплей
app_name=Утилита сенсорной панели Zentrova
about_text=Zentrova настраивает сенсорные панели, подключённые к этому компьютеру: калибровка, линеаризация, режим касания, звук, компенсация краёв и привязка к дисплеям.
serial_driver=Версия драйвера COM-порта
""")
L["Turkish"] = T("""
ok=Tamam
cancel=İptal
general=Genel
settings=Ayarlar
monitor=Monitör
about=Hakkında
controller_list=Denetleyici listesi
language=Dil
free_draw=Serbest çizim
advanced_btn=Gelişmiş
refresh=Aygıtları yenile
col_controller=Denetleyici
col_firmware=Donanım yazılımı sürümü
col_display=Ekran
lin9=9 noktalı doğrusallaştırma
edge_comp=Kenar telafisi
left=Sol kenar
right=Sağ kenar
top=Üst kenar
bottom=Alt kenar
smaller=Küçült
larger=Büyüt
sensitivity=Hassasiyet
lin25=25 noktalı doğrusallaştırma
cal4=4 noktalı kalibrasyon
advanced_title=Gelişmiş
compensation=Telafi
sound=Ses
media=Medya sesi
buzzer=Bip sesi
down_file=Dokunma sesi...
up_file=Kaldırma sesi...
freq=Frekans
duration=Süre
play_down=Dokununca çal
play_up=Kaldırınca çal
touch_mode=Dokunma modu
drawing=Çizim modu
button_mode=Düğme modu
right_time_label=Sağ tık süresi
auto_enable=Otomatik sağ tıkı etkinleştir
right_group=Sağ tık ayarları
manual_start=El ile sağ tık aracını başlat
manual_stop=El ile sağ tık aracını durdur
dbl_group=Çift tık ayarları
dbl_speed=Hız (yavaş <-> hızlı)
dbl_area=Alan (küçük <-> büyük)
display=Ekran
app_name=Zentrova dokunmatik panel yardımcı programı
about_text=Zentrova bu bilgisayara bağlı dokunmatik panelleri yapılandırır: kalibrasyon, doğrusallaştırma, dokunma modu, ses, kenar telafisi ve ekran eşleme.
serial_driver=Seri sürücü sürümü
""")
L["SpanishSpain"] = T("""
ok=Aceptar
cancel=Cancelar
general=General
settings=Configuración
monitor=Monitor
about=Acerca de
controller_list=Lista de controladores
language=Idioma
free_draw=Dibujo libre
advanced_btn=Avanzado
refresh=Actualizar dispositivos
col_controller=Controlador
col_firmware=Versión del firmware
col_display=Pantalla
lin9=Linealización de 9 puntos
edge_comp=Compensación de bordes
left=Borde izquierdo
right=Borde derecho
top=Borde superior
bottom=Borde inferior
smaller=Reducir
larger=Ampliar
sensitivity=Sensibilidad
lin25=Linealización de 25 puntos
cal4=Calibración de 4 puntos
advanced_title=Avanzado
compensation=Compensación
sound=Sonido
media=Sonido multimedia
buzzer=Zumbador
down_file=Sonido al tocar...
up_file=Sonido al levantar...
freq=Frecuencia
duration=Duración
play_down=Sonar al tocar
play_up=Sonar al levantar
touch_mode=Modo táctil
drawing=Modo dibujo
button_mode=Modo botón
right_time_label=Tiempo del clic derecho
auto_enable=Activar clic derecho automático
right_group=Clic derecho
manual_start=Iniciar herramienta de clic derecho manual
manual_stop=Detener herramienta de clic derecho manual
dbl_group=Doble clic
dbl_speed=Velocidad (lenta <-> rápida)
dbl_area=Área (pequeña <-> grande)
display=Pantalla
app_name=Utilidad de pantalla táctil Zentrova
about_text=Zentrova configura los paneles táctiles conectados a este ordenador: calibración, linealización, modo táctil, sonido, compensación de bordes y asignación de pantallas.
serial_driver=Versión del controlador serie
""")
L["SpanishMexico"] = dict(L["SpanishSpain"])
L["SpanishMexico"].update({
 "larger": "Aumentar",
 "up_file": "Sonido al soltar...",
 "play_up": "Sonar al soltar",
 "about_text": "Zentrova configura los paneles táctiles conectados a esta computadora: calibración, linealización, modo táctil, sonido, compensación de bordes y asignación de pantallas.",
 "serial_driver": "Versión del controlador serial",
})


# Shorter wordings where a control is narrow (edge labels, the one-step buttons, list
# headers, check boxes and slider labels), checked on screen with text_language_preview.
def U(name, **kw):
    L[name].update(kw)

U("English", col_firmware="Firmware")
U("German", cal4="4-Punkt Kalibrierung", col_firmware="Firmware", col_display="Monitor",
  top="Oben", left="Links", right="Rechts", bottom="Unten",
  down_file="Ton für Berühren...", up_file="Ton für Loslassen...",
  play_down="Beim Berühren", play_up="Beim Loslassen", auto_enable="Auto-Rechtsklick",
  dbl_speed="Tempo (langsam<->schnell)")
U("French", refresh="Actualiser", col_firmware="Micrologiciel", top="Haut", left="Gauche", right="Droite", bottom="Bas",
  smaller="Moins", larger="Plus", auto_enable="Clic droit automatique", dbl_speed="Vitesse (lente<->rapide)")
U("Italian", col_firmware="Firmware", top="Superiore", left="Sinistro", right="Destro", bottom="Inferiore",
  smaller="Meno", larger="Più", auto_enable="Clic destro automatico", dbl_speed="Velocità (lenta<->veloce)",
  about="Info")
U("PortugueseBrazil", col_firmware="Firmware", top="Superior", left="Esquerda", right="Direita", bottom="Inferior",
  smaller="Menor", larger="Maior", auto_enable="Clique direito automático", dbl_speed="Velocidade (lenta<->rápida)")
U("PortuguesePortugal", col_firmware="Firmware", top="Superior", left="Esquerda", right="Direita", bottom="Inferior",
  smaller="Menor", larger="Maior", auto_enable="Clique direito automático", dbl_speed="Velocidade (lenta<->rápida)")
for es in ("SpanishSpain", "SpanishMexico"):
    U(es, col_firmware="Firmware", top="Superior", left="Izquierdo", right="Derecho", bottom="Inferior",
      smaller="Menos", larger="Más", auto_enable="Clic derecho automático", dbl_speed="Velocidad (lenta<->rápida)")
U("Russian", col_firmware="Прошивка", top="Сверху", left="Слева", right="Справа", bottom="Снизу",
  auto_enable="Правый щелчок (авто)", dbl_speed="Скорость (медленно<->быстро)", dbl_area="Область (малая<->большая)")
U("Greek", col_firmware="Υλικολογισμικό", top="Πάνω", left="Αριστερά", right="Δεξιά", bottom="Κάτω",
  smaller="Μείωση", larger="Αύξηση", dbl_speed="Ταχύτητα (αργή<->γρήγορη)", about="Σχετικά",
  serial_driver="Έκδοση σειριακού οδηγού")
U("Turkish", col_firmware="Ürün yazılımı", top="Üst", left="Sol", right="Sağ", bottom="Alt", auto_enable="Otomatik sağ tık")
U("Arabic", col_firmware="الإصدار", down_file="صوت اللمس", up_file="صوت الرفع", dbl_speed="السرعة (بطيء <-> سريع)", dbl_area="المساحة (صغير <-> كبير)", top="الأعلى", left="اليسار", right="اليمين", bottom="الأسفل")


# The companion programs' sections: what they share (COMPANION), Calibrix and Screenmap.
LAYOUT += [
 ("COMPANION", [("CONTROLLER_SILENT","c_silent"),("WRITE_FAILED","c_write_failed"),("READ_BACK_DIFFERS","c_read_back"),
    ("BAD_COMMAND_LINE","c_bad_line"),("ESC_HINT","c_esc")]),
 ("CALIBRIX", [("TITLE","cx_title"),("PROGRESS","cx_progress"),("TOO_FAR","cx_too_far"),("RESULT","cx_result")]),
 ("SCREENMAP", [("TITLE","sm_title"),("PROMPT","sm_prompt"),("ASSIGNED","sm_assigned"),("NOT_ASSIGNED","sm_unassigned"),
    ("NO_CONTROLLER","sm_none")]),
]
COMPANION_TEXTS = {}
COMPANION_TEXTS["English"] = T("""
c_silent=The touch controller does not answer. Check its cable and power, then try again. Nothing was changed.
c_write_failed=The touch controller did not accept the new values. Nothing was made permanent.
c_read_back=The touch controller reports other values than were written. Please run the program again.
c_bad_line=The command line is not valid. Usage:
c_esc=Esc: cancel
cx_title=Calibration
cx_progress=Touch the centre of the target: %1 of %2
cx_too_far=Too far from the target. Touch the centre of the target.
cx_result=Result measured, not written. Press Esc to close.
sm_title=Display assignment
sm_prompt=Touch the button of the touch panel that lies on this display.
sm_assigned=Now on display %1
sm_unassigned=Display not known
sm_none=No touch controller was found.
""")
COMPANION_TEXTS["ChineseTraditional"] = T("""
c_silent=觸控控制器沒有回應。請檢查連接線和電源後再試一次。未做任何變更。
c_write_failed=觸控控制器未接受新的數值。未做永久儲存。
c_read_back=觸控控制器回報的數值與寫入的不同。請再執行一次程式。
c_bad_line=命令列無效。用法：
c_esc=Esc：取消
cx_title=校正
cx_progress=請觸碰目標的中心：第 %1 個，共 %2 個
cx_too_far=離目標太遠。請觸碰目標的中心。
cx_result=已量測結果，未寫入。按 Esc 關閉。
sm_title=顯示器指派
sm_prompt=請觸碰位於此顯示器上的觸控面板的按鈕。
sm_assigned=目前在顯示器 %1
sm_unassigned=顯示器未知
sm_none=找不到觸控控制器。
""")
COMPANION_TEXTS["ChineseSimplified"] = T("""
c_silent=触摸控制器没有响应。请检查连接线和电源后重试。未做任何更改。
c_write_failed=触摸控制器未接受新的数值。未做永久保存。
c_read_back=触摸控制器报告的数值与写入的不同。请再运行一次程序。
c_bad_line=命令行无效。用法：
c_esc=Esc：取消
cx_title=校准
cx_progress=请触摸目标的中心：第 %1 个，共 %2 个
cx_too_far=离目标太远。请触摸目标的中心。
cx_result=已测量结果，未写入。按 Esc 关闭。
sm_title=显示器分配
sm_prompt=请触摸位于此显示器上的触摸面板的按钮。
sm_assigned=当前在显示器 %1
sm_unassigned=显示器未知
sm_none=未找到触摸控制器。
""")
COMPANION_TEXTS["German"] = T("""
c_silent=Der Touch-Controller antwortet nicht. Prüfen Sie Kabel und Stromversorgung und versuchen Sie es erneut. Es wurde nichts geändert.
c_write_failed=Der Touch-Controller hat die neuen Werte nicht angenommen. Nichts wurde dauerhaft gespeichert.
c_read_back=Der Touch-Controller meldet andere Werte als geschrieben. Bitte starten Sie das Programm erneut.
c_bad_line=Die Befehlszeile ist ungültig. Aufruf:
c_esc=Esc: Abbrechen
cx_title=Kalibrierung
cx_progress=Berühren Sie die Mitte des Ziels: %1 von %2
cx_too_far=Zu weit vom Ziel entfernt. Berühren Sie die Mitte des Ziels.
cx_result=Ergebnis gemessen, nicht geschrieben. Esc schließt.
sm_title=Bildschirmzuordnung
sm_prompt=Berühren Sie die Schaltfläche des Touch-Panels, das auf diesem Bildschirm liegt.
sm_assigned=Jetzt auf Bildschirm %1
sm_unassigned=Bildschirm unbekannt
sm_none=Kein Touch-Controller gefunden.
""")
COMPANION_TEXTS["French"] = T("""
c_silent=Le contrôleur tactile ne répond pas. Vérifiez son câble et son alimentation, puis réessayez. Rien n'a été modifié.
c_write_failed=Le contrôleur tactile n'a pas accepté les nouvelles valeurs. Rien n'a été enregistré durablement.
c_read_back=Le contrôleur tactile indique d'autres valeurs que celles écrites. Relancez le programme.
c_bad_line=La ligne de commande n'est pas valide. Utilisation :
c_esc=Échap : annuler
cx_title=Étalonnage
cx_progress=Touchez le centre de la cible : %1 sur %2
cx_too_far=Trop loin de la cible. Touchez le centre de la cible.
cx_result=Résultat mesuré, non écrit. Appuyez sur Échap pour fermer.
sm_title=Affectation de l'écran
sm_prompt=Touchez le bouton de la dalle tactile placée sur cet écran.
sm_assigned=Actuellement sur l'écran %1
sm_unassigned=Écran inconnu
sm_none=Aucun contrôleur tactile trouvé.
""")
COMPANION_TEXTS["Arabic"] = T("""
c_silent=وحدة التحكم باللمس لا تستجيب. تحقق من الكابل والطاقة ثم حاول مرة أخرى. لم يتم تغيير أي شيء.
c_write_failed=لم تقبل وحدة التحكم باللمس القيم الجديدة. لم يتم حفظ أي شيء بشكل دائم.
c_read_back=تُبلغ وحدة التحكم باللمس عن قيم مختلفة عما تمت كتابته. يرجى تشغيل البرنامج مرة أخرى.
c_bad_line=سطر الأوامر غير صالح. الاستخدام:
c_esc=Esc: إلغاء
cx_title=المعايرة
cx_progress=المس مركز الهدف: %1 من %2
cx_too_far=بعيد جدًا عن الهدف. المس مركز الهدف.
cx_result=تم قياس النتيجة ولم تتم كتابتها. اضغط Esc للإغلاق.
sm_title=تعيين الشاشة
sm_prompt=المس زر لوحة اللمس الموجودة على هذه الشاشة.
sm_assigned=الآن على الشاشة %1
sm_unassigned=الشاشة غير معروفة
sm_none=لم يتم العثور على وحدة تحكم باللمس.
""")
COMPANION_TEXTS["Greek"] = T("""
c_silent=Ο ελεγκτής αφής δεν απαντά. Ελέγξτε το καλώδιο και την τροφοδοσία του και δοκιμάστε ξανά. Δεν άλλαξε τίποτα.
c_write_failed=Ο ελεγκτής αφής δεν δέχτηκε τις νέες τιμές. Τίποτα δεν αποθηκεύτηκε μόνιμα.
c_read_back=Ο ελεγκτής αφής αναφέρει άλλες τιμές από αυτές που γράφτηκαν. Εκτελέστε ξανά το πρόγραμμα.
c_bad_line=Η γραμμή εντολών δεν είναι έγκυρη. Χρήση:
c_esc=Esc: ακύρωση
cx_title=Βαθμονόμηση
cx_progress=Αγγίξτε το κέντρο του στόχου: %1 από %2
cx_too_far=Πολύ μακριά από τον στόχο. Αγγίξτε το κέντρο του στόχου.
cx_result=Το αποτέλεσμα μετρήθηκε, δεν γράφτηκε. Πατήστε Esc για κλείσιμο.
sm_title=Αντιστοίχιση οθόνης
sm_prompt=Αγγίξτε το κουμπί της οθόνης αφής που βρίσκεται σε αυτή την οθόνη.
sm_assigned=Τώρα στην οθόνη %1
sm_unassigned=Άγνωστη οθόνη
sm_none=Δεν βρέθηκε ελεγκτής αφής.
""")
COMPANION_TEXTS["Italian"] = T("""
c_silent=Il controller touch non risponde. Controllate il cavo e l'alimentazione, poi riprovate. Non è stato modificato nulla.
c_write_failed=Il controller touch non ha accettato i nuovi valori. Nulla è stato salvato in modo permanente.
c_read_back=Il controller touch riporta valori diversi da quelli scritti. Eseguite di nuovo il programma.
c_bad_line=La riga di comando non è valida. Uso:
c_esc=Esc: annulla
cx_title=Calibrazione
cx_progress=Toccate il centro del bersaglio: %1 di %2
cx_too_far=Troppo lontano dal bersaglio. Toccate il centro del bersaglio.
cx_result=Risultato misurato, non scritto. Premete Esc per chiudere.
sm_title=Assegnazione dello schermo
sm_prompt=Toccate il pulsante del pannello touch che si trova su questo schermo.
sm_assigned=Ora sullo schermo %1
sm_unassigned=Schermo sconosciuto
sm_none=Nessun controller touch trovato.
""")
COMPANION_TEXTS["PortugueseBrazil"] = T("""
c_silent=O controlador de toque não responde. Verifique o cabo e a alimentação e tente novamente. Nada foi alterado.
c_write_failed=O controlador de toque não aceitou os novos valores. Nada foi salvo de forma permanente.
c_read_back=O controlador de toque informa valores diferentes dos gravados. Execute o programa novamente.
c_bad_line=A linha de comando não é válida. Uso:
c_esc=Esc: cancelar
cx_title=Calibração
cx_progress=Toque no centro do alvo: %1 de %2
cx_too_far=Longe demais do alvo. Toque no centro do alvo.
cx_result=Resultado medido, não gravado. Pressione Esc para fechar.
sm_title=Atribuição de tela
sm_prompt=Toque no botão do painel de toque que fica nesta tela.
sm_assigned=Agora na tela %1
sm_unassigned=Tela desconhecida
sm_none=Nenhum controlador de toque encontrado.
""")
COMPANION_TEXTS["PortuguesePortugal"] = T("""
c_silent=O controlador tátil não responde. Verifique o cabo e a alimentação e tente novamente. Nada foi alterado.
c_write_failed=O controlador tátil não aceitou os novos valores. Nada foi guardado de forma permanente.
c_read_back=O controlador tátil indica valores diferentes dos escritos. Execute o programa novamente.
c_bad_line=A linha de comandos não é válida. Utilização:
c_esc=Esc: cancelar
cx_title=Calibração
cx_progress=Toque no centro do alvo: %1 de %2
cx_too_far=Demasiado longe do alvo. Toque no centro do alvo.
cx_result=Resultado medido, não escrito. Prima Esc para fechar.
sm_title=Atribuição de ecrã
sm_prompt=Toque no botão do painel tátil que está neste ecrã.
sm_assigned=Agora no ecrã %1
sm_unassigned=Ecrã desconhecido
sm_none=Não foi encontrado nenhum controlador tátil.
""")
COMPANION_TEXTS["Russian"] = T("""
c_silent=Сенсорный контроллер не отвечает. Проверьте кабель и питание и повторите попытку. Ничего не изменено.
c_write_failed=Сенсорный контроллер не принял новые значения. Ничего не сохранено постоянно.
c_read_back=Сенсорный контроллер сообщает значения, отличные от записанных. Запустите программу ещё раз.
c_bad_line=Неверная командная строка. Использование:
c_esc=Esc: отмена
cx_title=Калибровка
cx_progress=Коснитесь центра мишени: %1 из %2
cx_too_far=Слишком далеко от мишени. Коснитесь центра мишени.
cx_result=Результат измерен, но не записан. Нажмите Esc, чтобы закрыть.
sm_title=Назначение дисплея
sm_prompt=Коснитесь кнопки сенсорной панели, которая находится на этом дисплее.
sm_assigned=Сейчас на дисплее %1
sm_unassigned=Дисплей неизвестен
sm_none=Сенсорный контроллер не найден.
""")
COMPANION_TEXTS["Turkish"] = T("""
c_silent=Dokunmatik denetleyici yanıt vermiyor. Kablosunu ve gücünü kontrol edip yeniden deneyin. Hiçbir şey değiştirilmedi.
c_write_failed=Dokunmatik denetleyici yeni değerleri kabul etmedi. Hiçbir şey kalıcı olarak kaydedilmedi.
c_read_back=Dokunmatik denetleyici yazılandan farklı değerler bildiriyor. Lütfen programı yeniden çalıştırın.
c_bad_line=Komut satırı geçerli değil. Kullanım:
c_esc=Esc: iptal
cx_title=Kalibrasyon
cx_progress=Hedefin ortasına dokunun: %1 / %2
cx_too_far=Hedeften çok uzak. Hedefin ortasına dokunun.
cx_result=Sonuç ölçüldü, yazılmadı. Kapatmak için Esc tuşuna basın.
sm_title=Ekran ataması
sm_prompt=Bu ekranın üzerindeki dokunmatik panelin düğmesine dokunun.
sm_assigned=Şu anda ekran %1
sm_unassigned=Ekran bilinmiyor
sm_none=Dokunmatik denetleyici bulunamadı.
""")
COMPANION_TEXTS["SpanishSpain"] = T("""
c_silent=El controlador táctil no responde. Compruebe el cable y la alimentación y vuelva a intentarlo. No se ha cambiado nada.
c_write_failed=El controlador táctil no ha aceptado los nuevos valores. No se ha guardado nada de forma permanente.
c_read_back=El controlador táctil indica valores distintos de los escritos. Vuelva a ejecutar el programa.
c_bad_line=La línea de comandos no es válida. Uso:
c_esc=Esc: cancelar
cx_title=Calibración
cx_progress=Toque el centro del objetivo: %1 de %2
cx_too_far=Demasiado lejos del objetivo. Toque el centro del objetivo.
cx_result=Resultado medido, no escrito. Pulse Esc para cerrar.
sm_title=Asignación de pantalla
sm_prompt=Toque el botón del panel táctil que está en esta pantalla.
sm_assigned=Ahora en la pantalla %1
sm_unassigned=Pantalla desconocida
sm_none=No se ha encontrado ningún controlador táctil.
""")
COMPANION_TEXTS["SpanishMexico"] = dict(COMPANION_TEXTS["SpanishSpain"])
COMPANION_TEXTS["SpanishMexico"].update({
 "c_silent": "El controlador táctil no responde. Revise el cable y la alimentación e intente de nuevo. No se cambió nada.",
 "c_write_failed": "El controlador táctil no aceptó los nuevos valores. No se guardó nada de forma permanente.",
 "sm_none": "No se encontró ningún controlador táctil.",
 "cx_result": "Resultado medido, no escrito. Presione Esc para cerrar.",
})
for name, texts in COMPANION_TEXTS.items():
    L[name].update(texts)


# Inkcheck's and Holdclick's sections.
LAYOUT += [
 ("INKCHECK", [("TITLE","ik_title"),("DISPLAY","ik_display"),("HINT","ik_hint"),("CLEAR","ik_clear"),("CLOSE","ik_close")]),
 ("HOLDCLICK", [("TITLE","hc_title"),("HINT","hc_hint"),("ARMED","hc_armed")]),
]
DRAW_CLICK_TEXTS = {}
DRAW_CLICK_TEXTS["English"] = T("""
ik_title=Free draw
ik_display=Display %1
ik_hint=Draw with one or more fingers: each finger draws in its own colour. Esc closes.
ik_clear=Clear
ik_close=Close
hc_title=Right click
hc_hint=Touch here, then touch where you want a right click.
hc_armed=Now touch where the right click goes.
""")
DRAW_CLICK_TEXTS["ChineseTraditional"] = T("""
ik_title=自由繪圖
ik_display=顯示器 %1
ik_hint=用一根或多根手指繪圖：每根手指有自己的顏色。按 Esc 關閉。
ik_clear=清除
ik_close=關閉
hc_title=右鍵
hc_hint=先觸碰這裡，再觸碰要按右鍵的位置。
hc_armed=現在請觸碰要按右鍵的位置。
""")
DRAW_CLICK_TEXTS["ChineseSimplified"] = T("""
ik_title=自由绘图
ik_display=显示器 %1
ik_hint=用一根或多根手指绘图：每根手指有自己的颜色。按 Esc 关闭。
ik_clear=清除
ik_close=关闭
hc_title=右键
hc_hint=先触摸这里，再触摸要单击右键的位置。
hc_armed=现在请触摸要单击右键的位置。
""")
DRAW_CLICK_TEXTS["German"] = T("""
ik_title=Freies Zeichnen
ik_display=Bildschirm %1
ik_hint=Zeichnen Sie mit einem oder mehreren Fingern: Jeder Finger zeichnet in seiner eigenen Farbe. Esc schließt.
ik_clear=Löschen
ik_close=Schließen
hc_title=Rechtsklick
hc_hint=Hier berühren, dann die Stelle für den Rechtsklick berühren.
hc_armed=Berühren Sie jetzt die Stelle für den Rechtsklick.
""")
DRAW_CLICK_TEXTS["French"] = T("""
ik_title=Dessin libre
ik_display=Écran %1
ik_hint=Dessinez avec un ou plusieurs doigts : chaque doigt dessine dans sa propre couleur. Échap ferme.
ik_clear=Effacer
ik_close=Fermer
hc_title=Clic droit
hc_hint=Touchez ici, puis touchez l'endroit du clic droit.
hc_armed=Touchez maintenant l'endroit du clic droit.
""")
DRAW_CLICK_TEXTS["Arabic"] = T("""
ik_title=رسم حر
ik_display=الشاشة %1
ik_hint=ارسم بإصبع واحد أو أكثر: يرسم كل إصبع بلونه الخاص. اضغط Esc للإغلاق.
ik_clear=مسح
ik_close=إغلاق
hc_title=نقر بالزر الأيمن
hc_hint=المس هنا، ثم المس المكان الذي تريد النقر فيه بالزر الأيمن.
hc_armed=المس الآن مكان النقر بالزر الأيمن.
""")
DRAW_CLICK_TEXTS["Greek"] = T("""
ik_title=Ελεύθερη σχεδίαση
ik_display=Οθόνη %1
ik_hint=Σχεδιάστε με ένα ή περισσότερα δάχτυλα: κάθε δάχτυλο σχεδιάζει με δικό του χρώμα. Το Esc κλείνει.
ik_clear=Καθαρισμός
ik_close=Κλείσιμο
hc_title=Δεξί κλικ
hc_hint=Αγγίξτε εδώ και μετά το σημείο για το δεξί κλικ.
hc_armed=Αγγίξτε τώρα το σημείο για το δεξί κλικ.
""")
DRAW_CLICK_TEXTS["Italian"] = T("""
ik_title=Disegno libero
ik_display=Schermo %1
ik_hint=Disegnare con una o più dita: ogni dito disegna con il proprio colore. Esc chiude.
ik_clear=Cancella
ik_close=Chiudi
hc_title=Clic destro
hc_hint=Toccare qui, poi toccare il punto del clic destro.
hc_armed=Ora toccare il punto del clic destro.
""")
DRAW_CLICK_TEXTS["PortugueseBrazil"] = T("""
ik_title=Desenho livre
ik_display=Tela %1
ik_hint=Desenhe com um ou mais dedos: cada dedo desenha com sua própria cor. Esc fecha.
ik_clear=Limpar
ik_close=Fechar
hc_title=Clique direito
hc_hint=Toque aqui e depois toque onde deseja o clique direito.
hc_armed=Agora toque onde deseja o clique direito.
""")
DRAW_CLICK_TEXTS["PortuguesePortugal"] = T("""
ik_title=Desenho livre
ik_display=Ecrã %1
ik_hint=Desenhe com um ou mais dedos: cada dedo desenha com a sua própria cor. Esc fecha.
ik_clear=Limpar
ik_close=Fechar
hc_title=Clique direito
hc_hint=Toque aqui e depois toque onde pretende o clique direito.
hc_armed=Agora toque onde pretende o clique direito.
""")
DRAW_CLICK_TEXTS["Russian"] = T("""
ik_title=Свободное рисование
ik_display=Дисплей %1
ik_hint=Рисуйте одним или несколькими пальцами: каждый палец рисует своим цветом. Esc закрывает.
ik_clear=Очистить
ik_close=Закрыть
hc_title=Правый щелчок
hc_hint=Коснитесь здесь, затем коснитесь места для правого щелчка.
hc_armed=Теперь коснитесь места для правого щелчка.
""")
DRAW_CLICK_TEXTS["Turkish"] = T("""
ik_title=Serbest çizim
ik_display=Ekran %1
ik_hint=Bir veya daha fazla parmakla çizin: her parmak kendi renginde çizer. Esc kapatır.
ik_clear=Temizle
ik_close=Kapat
hc_title=Sağ tık
hc_hint=Buraya dokunun, ardından sağ tıkın yapılacağı yere dokunun.
hc_armed=Şimdi sağ tıkın yapılacağı yere dokunun.
""")
DRAW_CLICK_TEXTS["SpanishSpain"] = T("""
ik_title=Dibujo libre
ik_display=Pantalla %1
ik_hint=Dibuje con uno o varios dedos: cada dedo dibuja con su propio color. Esc cierra.
ik_clear=Borrar
ik_close=Cerrar
hc_title=Clic derecho
hc_hint=Toque aquí y después toque donde desee el clic derecho.
hc_armed=Ahora toque donde desee el clic derecho.
""")
DRAW_CLICK_TEXTS["SpanishMexico"] = dict(DRAW_CLICK_TEXTS["SpanishSpain"])
for name, texts in DRAW_CLICK_TEXTS.items():
    L[name].update(texts)


LANGUAGES = [
 ("0409", "English", "English", 9),
 ("0404", "繁體中文", "ChineseTraditional", 10),
 ("0407", "Deutsch", "German", 9),
 ("040C", "Français", "French", 9),
 ("0401", "العربية", "Arabic", 10),
 ("0408", "Ελληνικά", "Greek", 9),
 ("0410", "Italiano", "Italian", 9),
 ("0416", "Português (Brasil)", "PortugueseBrazil", 9),
 ("0816", "Português (Portugal)", "PortuguesePortugal", 9),
 ("0419", "Русский", "Russian", 9),
 ("041F", "Türkçe", "Turkish", 9),
 ("0804", "简体中文", "ChineseSimplified", 10),
 ("080A", "Español (México)", "SpanishMexico", 9),
 ("0C0A", "Español (España)", "SpanishSpain", 9),
]

def write(path, text):
    with open(path, "wb") as f:
        f.write(b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le"))


H = {}
H["en"] = dict(
help="Zentrova Help", intro="Introduction", settings_t="Settings", about_t="About",
intro_body="""<p>Zentrova configures the touch panels attached to this PC. It finds the controllers connected over a serial port, USB or HID and writes every change to the chosen controller at once, where it is kept permanently.</p>
<h2>The tabs</h2>
<ul>
<li><b>{general}</b>: the list of controllers with name, firmware version and display; <b>{refresh}</b> looks for controllers again. Here you also choose the program's language, start the <b>{cal4}</b> and the <b>{free_draw}</b> test.</li>
<li><b>{settings}</b>: touch sound, touch mode, right click and double click (see <a href="Settings.htm">{settings_t}</a>).</li>
<li><b>{advanced_title}</b>: edge compensation for each edge of the touch area, the HID mode, and the <b>{lin9}</b> and <b>{lin25}</b>.</li>
<li><b>{monitor}</b>: the displays of this PC. Click a display to map the touch panel onto it, or split it into parts. Not shown on older Windows versions.</li>
<li><b>{about}</b>: program and driver versions and company information (see <a href="About.htm">{about_t}</a>).</li>
</ul>
<p><b>{ok}</b> closes the program and keeps every change. <b>{cancel}</b> restores the sound, touch-mode, right-click and double-click settings that were in force when the program started, then closes it.</p>
<p>Press F1 to open this help. On the {settings} and {about} tabs F1 opens their own topic.</p>""",
settings_body="""<p>Every change is written to the current controller as soon as you click a control or release a slider.</p>
<h2>{sound}</h2>
<p><b>{media}</b> plays sound files: choose them with <b>{down_file}</b> and <b>{up_file}</b>. <b>{buzzer}</b> uses the controller's buzzer; the sliders set its <b>{freq}</b> and <b>{duration}</b>. <b>{play_down}</b> and <b>{play_up}</b> choose when the sound is heard.</p>
<h2>{touch_mode}</h2>
<p><b>{drawing}</b> reports every movement of the finger, as drawing and dragging need. <b>{button_mode}</b> reports a touch as a single click.</p>
<h2>{right_group}</h2>
<p><b>{auto_enable}</b>: holding the finger still gives a right click. <b>{right_time_label}</b> sets how long to hold. Not available in {button_mode}.</p>
<h2>{dbl_group}</h2>
<p>The upper slider sets how quickly two touches must follow each other to count as a double click, the lower one how close together they must be.</p>""",
about_body="""<p>The {about} tab shows the program's name and version, the copyright, the company and its web address. When the current controller is connected to a serial port, it also shows the version of the serial touch driver.</p>
<p>Please quote these versions when you contact support.</p>""",
)

H["de"] = dict(help="Zentrova-Hilfe", intro="Einführung", settings_t="Einstellungen", about_t="Info",
intro_body="""<p>Zentrova richtet die an diesen PC angeschlossenen Touchpanels ein. Es findet die Controller an seriellen Schnittstellen, USB oder HID und schreibt jede Änderung sofort in den gewählten Controller, der sie dauerhaft behält.</p>
<h2>Die Registerkarten</h2>
<ul>
<li><b>{general}</b>: die Liste der Controller mit Name, Firmware-Version und Bildschirm; <b>{refresh}</b> sucht erneut nach Controllern. Hier wählen Sie auch die Sprache des Programms und starten die <b>{cal4}</b> und den Test <b>{free_draw}</b>.</li>
<li><b>{settings}</b>: Berührungston, Touch-Modus, Rechtsklick und Doppelklick (siehe <a href="Settings.htm">{settings_t}</a>).</li>
<li><b>{advanced_title}</b>: Randkompensation für jeden Rand der Touchfläche, der HID-Modus sowie die <b>{lin9}</b> und die <b>{lin25}</b>.</li>
<li><b>{monitor}</b>: die Bildschirme dieses PCs. Klicken Sie auf einen Bildschirm, um ihm das Touchpanel zuzuordnen oder ihn in Bereiche zu teilen. Auf älteren Windows-Versionen nicht vorhanden.</li>
<li><b>{about}</b>: Programm- und Treiberversion sowie Firmenangaben (siehe <a href="About.htm">{about_t}</a>).</li>
</ul>
<p><b>{ok}</b> beendet das Programm und behält alle Änderungen. <b>{cancel}</b> stellt die Einstellungen für Ton, Touch-Modus, Rechtsklick und Doppelklick vom Programmstart wieder her und beendet dann das Programm.</p>
<p>Mit F1 öffnen Sie diese Hilfe. Auf den Registerkarten {settings} und {about} öffnet F1 das jeweils eigene Thema.</p>""",
settings_body="""<p>Jede Änderung wird sofort in den aktuellen Controller geschrieben, sobald Sie ein Element anklicken oder einen Schieberegler loslassen.</p>
<h2>{sound}</h2>
<p><b>{media}</b> spielt Tondateien ab; Sie wählen sie mit <b>{down_file}</b> und <b>{up_file}</b>. <b>{buzzer}</b> nutzt den Summer des Controllers; die Schieberegler stellen <b>{freq}</b> und <b>{duration}</b> ein. <b>{play_down}</b> und <b>{play_up}</b> legen fest, wann der Ton erklingt.</p>
<h2>{touch_mode}</h2>
<p><b>{drawing}</b> meldet jede Bewegung des Fingers, wie es Zeichnen und Ziehen brauchen. <b>{button_mode}</b> meldet eine Berührung als einfachen Klick.</p>
<h2>{right_group}</h2>
<p><b>{auto_enable}</b>: Bleibt der Finger ruhig liegen, entsteht ein Rechtsklick. <b>{right_time_label}</b> legt fest, wie lange. Im {button_mode} nicht verfügbar.</p>
<h2>{dbl_group}</h2>
<p>Der obere Schieberegler legt fest, wie schnell zwei Berührungen aufeinander folgen müssen, um als Doppelklick zu gelten, der untere, wie nah beieinander sie liegen müssen.</p>""",
about_body="""<p>Die Registerkarte {about} zeigt Name und Version des Programms, das Copyright, die Firma und ihre Webadresse. Ist der aktuelle Controller an einer seriellen Schnittstelle angeschlossen, erscheint auch die Version des seriellen Touch-Treibers.</p>
<p>Bitte nennen Sie diese Versionen, wenn Sie sich an den Support wenden.</p>""")

H["fr"] = dict(help="Aide de Zentrova", intro="Introduction", settings_t="Paramètres", about_t="À propos",
intro_body="""<p>Zentrova configure les dalles tactiles reliées à ce PC. Il détecte les contrôleurs connectés par port série, USB ou HID et écrit immédiatement chaque modification dans le contrôleur choisi, qui la conserve de façon permanente.</p>
<h2>Les onglets</h2>
<ul>
<li><b>{general}</b> : la liste des contrôleurs avec leur nom, leur version de micrologiciel et leur écran ; <b>{refresh}</b> recherche à nouveau les contrôleurs. Vous y choisissez aussi la langue du programme et lancez le <b>{cal4}</b> et le test <b>{free_draw}</b>.</li>
<li><b>{settings}</b> : son tactile, mode tactile, clic droit et double-clic (voir <a href="Settings.htm">{settings_t}</a>).</li>
<li><b>{advanced_title}</b> : compensation de chaque bord de la surface tactile, mode HID, <b>{lin9}</b> et <b>{lin25}</b>.</li>
<li><b>{monitor}</b> : les écrans de ce PC. Cliquez sur un écran pour y affecter la dalle tactile ou pour le diviser en parties. Absent des anciennes versions de Windows.</li>
<li><b>{about}</b> : versions du programme et du pilote, informations sur la société (voir <a href="About.htm">{about_t}</a>).</li>
</ul>
<p><b>{ok}</b> ferme le programme en conservant toutes les modifications. <b>{cancel}</b> rétablit les réglages du son, du mode tactile, du clic droit et du double-clic en vigueur au démarrage, puis ferme le programme.</p>
<p>Appuyez sur F1 pour ouvrir cette aide. Dans les onglets {settings} et {about}, F1 ouvre la rubrique qui leur est propre.</p>""",
settings_body="""<p>Chaque modification est écrite dans le contrôleur actuel dès que vous cliquez sur un élément ou relâchez un curseur.</p>
<h2>{sound}</h2>
<p><b>{media}</b> joue des fichiers son, choisis avec <b>{down_file}</b> et <b>{up_file}</b>. <b>{buzzer}</b> utilise le buzzer du contrôleur ; les curseurs règlent sa <b>{freq}</b> et sa <b>{duration}</b>. <b>{play_down}</b> et <b>{play_up}</b> déterminent quand le son retentit.</p>
<h2>{touch_mode}</h2>
<p><b>{drawing}</b> transmet chaque mouvement du doigt, comme le demandent le dessin et le glisser-déposer. <b>{button_mode}</b> transmet un appui comme un simple clic.</p>
<h2>{right_group}</h2>
<p><b>{auto_enable}</b> : un doigt maintenu immobile produit un clic droit. <b>{right_time_label}</b> règle la durée de l'appui. Indisponible en {button_mode}.</p>
<h2>{dbl_group}</h2>
<p>Le curseur du haut règle la rapidité avec laquelle deux appuis doivent se suivre pour former un double-clic, celui du bas la distance qui peut les séparer.</p>""",
about_body="""<p>L'onglet {about} affiche le nom et la version du programme, le copyright, la société et son adresse web. Lorsque le contrôleur actuel est relié à un port série, il affiche aussi la version du pilote tactile série.</p>
<p>Merci d'indiquer ces versions lorsque vous contactez l'assistance.</p>""")

H["it"] = dict(help="Guida di Zentrova", intro="Introduzione", settings_t="Impostazioni", about_t="Informazioni",
intro_body="""<p>Zentrova configura i pannelli touch collegati a questo PC. Rileva i controller collegati tramite porta seriale, USB o HID e scrive subito ogni modifica nel controller scelto, che la conserva in modo permanente.</p>
<h2>Le schede</h2>
<ul>
<li><b>{general}</b>: l'elenco dei controller con nome, versione del firmware e schermo; <b>{refresh}</b> cerca di nuovo i controller. Qui si sceglie anche la lingua del programma e si avviano la <b>{cal4}</b> e il test <b>{free_draw}</b>.</li>
<li><b>{settings}</b>: suono al tocco, modalità tocco, clic destro e doppio clic (vedere <a href="Settings.htm">{settings_t}</a>).</li>
<li><b>{advanced_title}</b>: compensazione di ciascun bordo dell'area touch, modalità HID, <b>{lin9}</b> e <b>{lin25}</b>.</li>
<li><b>{monitor}</b>: gli schermi di questo PC. Fare clic su uno schermo per associarvi il pannello touch o per dividerlo in parti. Non presente nelle versioni di Windows meno recenti.</li>
<li><b>{about}</b>: versioni del programma e del driver e dati dell'azienda (vedere <a href="About.htm">{about_t}</a>).</li>
</ul>
<p><b>{ok}</b> chiude il programma mantenendo tutte le modifiche. <b>{cancel}</b> ripristina le impostazioni di suono, modalità tocco, clic destro e doppio clic in vigore all'avvio, quindi chiude il programma.</p>
<p>Premere F1 per aprire questa guida. Nelle schede {settings} e {about} F1 apre l'argomento dedicato.</p>""",
settings_body="""<p>Ogni modifica viene scritta nel controller corrente non appena si fa clic su un controllo o si rilascia un cursore.</p>
<h2>{sound}</h2>
<p><b>{media}</b> riproduce file audio, scelti con <b>{down_file}</b> e <b>{up_file}</b>. <b>{buzzer}</b> usa il cicalino del controller; i cursori ne regolano <b>{freq}</b> e <b>{duration}</b>. <b>{play_down}</b> e <b>{play_up}</b> stabiliscono quando si sente il suono.</p>
<h2>{touch_mode}</h2>
<p><b>{drawing}</b> trasmette ogni movimento del dito, come richiedono il disegno e il trascinamento. <b>{button_mode}</b> trasmette un tocco come un singolo clic.</p>
<h2>{right_group}</h2>
<p><b>{auto_enable}</b>: tenendo il dito fermo si ottiene un clic destro. <b>{right_time_label}</b> stabilisce per quanto tempo. Non disponibile in {button_mode}.</p>
<h2>{dbl_group}</h2>
<p>Il cursore superiore stabilisce quanto rapidamente devono susseguirsi due tocchi per valere come doppio clic, quello inferiore quanto vicini devono essere.</p>""",
about_body="""<p>La scheda {about} mostra nome e versione del programma, il copyright, l'azienda e il suo indirizzo web. Se il controller corrente è collegato a una porta seriale, mostra anche la versione del driver touch seriale.</p>
<p>Indicare queste versioni quando si contatta l'assistenza.</p>""")

H["ptbr"] = dict(help="Ajuda do Zentrova", intro="Introdução", settings_t="Configurações", about_t="Sobre",
intro_body="""<p>O Zentrova configura as telas sensíveis ao toque conectadas a este computador. Ele encontra os controladores conectados por porta serial, USB ou HID e grava cada alteração imediatamente no controlador escolhido, que a mantém de forma permanente.</p>
<h2>As guias</h2>
<ul>
<li><b>{general}</b>: a lista de controladores com nome, versão do firmware e tela; <b>{refresh}</b> procura os controladores novamente. Aqui você também escolhe o idioma do programa e inicia a <b>{cal4}</b> e o teste de <b>{free_draw}</b>.</li>
<li><b>{settings}</b>: som do toque, modo de toque, clique direito e clique duplo (veja <a href="Settings.htm">{settings_t}</a>).</li>
<li><b>{advanced_title}</b>: compensação de cada borda da área de toque, o modo HID e a <b>{lin9}</b> e a <b>{lin25}</b>.</li>
<li><b>{monitor}</b>: as telas deste computador. Clique em uma tela para associar a ela a tela sensível ao toque ou para dividi-la em partes. Não aparece em versões antigas do Windows.</li>
<li><b>{about}</b>: versões do programa e do driver e informações da empresa (veja <a href="About.htm">{about_t}</a>).</li>
</ul>
<p><b>{ok}</b> fecha o programa e mantém todas as alterações. <b>{cancel}</b> restaura as configurações de som, modo de toque, clique direito e clique duplo vigentes quando o programa foi iniciado e, em seguida, fecha o programa.</p>
<p>Pressione F1 para abrir esta ajuda. Nas guias {settings} e {about}, F1 abre o tópico próprio de cada uma.</p>""",
settings_body="""<p>Cada alteração é gravada no controlador atual assim que você clica em um controle ou solta um controle deslizante.</p>
<h2>{sound}</h2>
<p><b>{media}</b> reproduz arquivos de som, escolhidos com <b>{down_file}</b> e <b>{up_file}</b>. <b>{buzzer}</b> usa o bipe do controlador; os controles deslizantes ajustam a <b>{freq}</b> e a <b>{duration}</b>. <b>{play_down}</b> e <b>{play_up}</b> definem quando o som é ouvido.</p>
<h2>{touch_mode}</h2>
<p><b>{drawing}</b> informa cada movimento do dedo, como é preciso para desenhar e arrastar. <b>{button_mode}</b> informa um toque como um clique simples.</p>
<h2>{right_group}</h2>
<p><b>{auto_enable}</b>: manter o dedo parado gera um clique direito. <b>{right_time_label}</b> define por quanto tempo. Não disponível no {button_mode}.</p>
<h2>{dbl_group}</h2>
<p>O controle deslizante superior define a rapidez com que dois toques devem se seguir para valer como clique duplo; o inferior, a que distância podem estar um do outro.</p>""",
about_body="""<p>A guia {about} mostra o nome e a versão do programa, o copyright, a empresa e seu endereço na web. Quando o controlador atual está conectado a uma porta serial, mostra também a versão do driver de toque serial.</p>
<p>Informe essas versões ao entrar em contato com o suporte.</p>""")

H["ptpt"] = dict(help="Ajuda do Zentrova", intro="Introdução", settings_t="Definições", about_t="Acerca de",
intro_body="""<p>O Zentrova configura os ecrãs táteis ligados a este computador. Deteta os controladores ligados por porta série, USB ou HID e grava de imediato cada alteração no controlador escolhido, que a guarda de forma permanente.</p>
<h2>Os separadores</h2>
<ul>
<li><b>{general}</b>: a lista de controladores com nome, versão do firmware e ecrã; <b>{refresh}</b> procura novamente os controladores. Aqui escolhe também o idioma do programa e inicia a <b>{cal4}</b> e o teste de <b>{free_draw}</b>.</li>
<li><b>{settings}</b>: som do toque, modo de toque, clique direito e duplo clique (consulte <a href="Settings.htm">{settings_t}</a>).</li>
<li><b>{advanced_title}</b>: compensação de cada margem da área tátil, o modo HID e a <b>{lin9}</b> e a <b>{lin25}</b>.</li>
<li><b>{monitor}</b>: os ecrãs deste computador. Clique num ecrã para lhe associar o ecrã tátil ou para o dividir em partes. Não existe em versões antigas do Windows.</li>
<li><b>{about}</b>: versões do programa e do controlador (driver) e informações da empresa (consulte <a href="About.htm">{about_t}</a>).</li>
</ul>
<p><b>{ok}</b> fecha o programa e mantém todas as alterações. <b>{cancel}</b> repõe as definições de som, modo de toque, clique direito e duplo clique em vigor quando o programa foi iniciado e fecha-o.</p>
<p>Prima F1 para abrir esta ajuda. Nos separadores {settings} e {about}, F1 abre o tópico próprio de cada um.</p>""",
settings_body="""<p>Cada alteração é gravada no controlador atual logo que clica num controlo ou solta um controlo de deslize.</p>
<h2>{sound}</h2>
<p><b>{media}</b> reproduz ficheiros de som, escolhidos com <b>{down_file}</b> e <b>{up_file}</b>. <b>{buzzer}</b> usa o sinal sonoro do controlador; os controlos de deslize ajustam a <b>{freq}</b> e a <b>{duration}</b>. <b>{play_down}</b> e <b>{play_up}</b> definem quando o som se ouve.</p>
<h2>{touch_mode}</h2>
<p><b>{drawing}</b> comunica cada movimento do dedo, como é necessário para desenhar e arrastar. <b>{button_mode}</b> comunica um toque como um clique simples.</p>
<h2>{right_group}</h2>
<p><b>{auto_enable}</b>: manter o dedo imóvel produz um clique direito. <b>{right_time_label}</b> define durante quanto tempo. Indisponível no {button_mode}.</p>
<h2>{dbl_group}</h2>
<p>O controlo de deslize superior define a rapidez com que dois toques se devem seguir para contar como duplo clique; o inferior, a que distância podem estar um do outro.</p>""",
about_body="""<p>O separador {about} mostra o nome e a versão do programa, os direitos de autor, a empresa e o seu endereço web. Quando o controlador atual está ligado a uma porta série, mostra também a versão do controlador (driver) tátil série.</p>
<p>Indique estas versões quando contactar o suporte.</p>""")

H["es"] = dict(help="Ayuda de Zentrova", intro="Introducción", settings_t="Configuración", about_t="Acerca de",
intro_body="""<p>Zentrova configura los paneles táctiles conectados a este ordenador. Detecta los controladores conectados por puerto serie, USB o HID y escribe al instante cada cambio en el controlador elegido, que lo conserva de forma permanente.</p>
<h2>Las pestañas</h2>
<ul>
<li><b>{general}</b>: la lista de controladores con nombre, versión del firmware y pantalla; <b>{refresh}</b> vuelve a buscar controladores. Aquí también se elige el idioma del programa y se inician la <b>{cal4}</b> y la prueba de <b>{free_draw}</b>.</li>
<li><b>{settings}</b>: sonido al tocar, modo táctil, clic derecho y doble clic (véase <a href="Settings.htm">{settings_t}</a>).</li>
<li><b>{advanced_title}</b>: compensación de cada borde del área táctil, el modo HID y la <b>{lin9}</b> y la <b>{lin25}</b>.</li>
<li><b>{monitor}</b>: las pantallas de este ordenador. Haga clic en una pantalla para asignarle el panel táctil o para dividirla en partes. No aparece en versiones antiguas de Windows.</li>
<li><b>{about}</b>: versiones del programa y del controlador, e información de la empresa (véase <a href="About.htm">{about_t}</a>).</li>
</ul>
<p><b>{ok}</b> cierra el programa y conserva todos los cambios. <b>{cancel}</b> restablece los ajustes de sonido, modo táctil, clic derecho y doble clic vigentes al iniciar el programa y, a continuación, lo cierra.</p>
<p>Pulse F1 para abrir esta ayuda. En las pestañas {settings} y {about}, F1 abre su propio tema.</p>""",
settings_body="""<p>Cada cambio se escribe en el controlador actual en cuanto hace clic en un control o suelta un control deslizante.</p>
<h2>{sound}</h2>
<p><b>{media}</b> reproduce archivos de sonido, elegidos con <b>{down_file}</b> y <b>{up_file}</b>. <b>{buzzer}</b> usa el zumbador del controlador; los controles deslizantes ajustan su <b>{freq}</b> y su <b>{duration}</b>. <b>{play_down}</b> y <b>{play_up}</b> determinan cuándo se oye el sonido.</p>
<h2>{touch_mode}</h2>
<p><b>{drawing}</b> comunica cada movimiento del dedo, como necesitan el dibujo y el arrastre. <b>{button_mode}</b> comunica un toque como un clic sencillo.</p>
<h2>{right_group}</h2>
<p><b>{auto_enable}</b>: mantener el dedo quieto produce un clic derecho. <b>{right_time_label}</b> determina durante cuánto tiempo. No disponible en {button_mode}.</p>
<h2>{dbl_group}</h2>
<p>El control deslizante superior determina con qué rapidez deben sucederse dos toques para contar como doble clic; el inferior, a qué distancia pueden estar uno de otro.</p>""",
about_body="""<p>La pestaña {about} muestra el nombre y la versión del programa, el copyright, la empresa y su dirección web. Cuando el controlador actual está conectado a un puerto serie, muestra también la versión del controlador táctil serie.</p>
<p>Indique estas versiones cuando se ponga en contacto con el servicio técnico.</p>""")

esla = {}
for k, v in H["es"].items():
    for a, b in [("este ordenador", "esta computadora"), ("Pulse F1", "Presione F1"), ("puerto serie", "puerto serial"),
                 ("táctil serie", "táctil serial"), ("servicio técnico", "soporte técnico"), ("véase", "consulte")]:
        v = v.replace(a, b)
    esla[k] = v
H["esla"] = esla

H["ru"] = dict(help="Справка Zentrova", intro="Введение", settings_t="Параметры", about_t="О программе",
intro_body="""<p>Zentrova настраивает сенсорные панели, подключённые к этому компьютеру. Программа находит контроллеры, подключённые через последовательный порт, USB или HID, и сразу записывает каждое изменение в выбранный контроллер, где оно сохраняется постоянно.</p>
<h2>Вкладки</h2>
<ul>
<li><b>{general}</b>: список контроллеров с названием, версией прошивки и дисплеем; кнопка <b>{refresh}</b> заново ищет контроллеры. Здесь же выбирается язык программы и запускаются <b>{cal4}</b> и проверка <b>{free_draw}</b>.</li>
<li><b>{settings}</b>: звук касания, режим касания, правый и двойной щелчок (см. <a href="Settings.htm">{settings_t}</a>).</li>
<li><b>{advanced_title}</b>: компенсация каждого края сенсорной области, режим HID, <b>{lin9}</b> и <b>{lin25}</b>.</li>
<li><b>{monitor}</b>: дисплеи этого компьютера. Щёлкните дисплей, чтобы привязать к нему сенсорную панель или разделить его на части. В старых версиях Windows этой вкладки нет.</li>
<li><b>{about}</b>: версии программы и драйвера, сведения о компании (см. <a href="About.htm">{about_t}</a>).</li>
</ul>
<p><b>{ok}</b> закрывает программу, сохраняя все изменения. <b>{cancel}</b> восстанавливает параметры звука, режима касания, правого и двойного щелчка, действовавшие при запуске программы, и закрывает её.</p>
<p>Нажмите F1, чтобы открыть эту справку. На вкладках «{settings}» и «{about}» клавиша F1 открывает их собственный раздел.</p>""",
settings_body="""<p>Каждое изменение записывается в текущий контроллер, как только вы щёлкнете элемент управления или отпустите ползунок.</p>
<h2>{sound}</h2>
<p><b>{media}</b> воспроизводит звуковые файлы, выбранные кнопками <b>{down_file}</b> и <b>{up_file}</b>. <b>{buzzer}</b> использует зуммер контроллера; ползунки задают его параметры «{freq}» и «{duration}». Флажки <b>{play_down}</b> и <b>{play_up}</b> определяют, когда звучит сигнал.</p>
<h2>{touch_mode}</h2>
<p><b>{drawing}</b> передаёт каждое движение пальца, как требуется для рисования и перетаскивания. <b>{button_mode}</b> передаёт касание как одиночный щелчок.</p>
<h2>{right_group}</h2>
<p><b>{auto_enable}</b>: если удерживать палец неподвижно, выполняется правый щелчок. <b>{right_time_label}</b> задаёт, как долго нужно удерживать палец. В режиме кнопки недоступно.</p>
<h2>{dbl_group}</h2>
<p>Верхний ползунок задаёт, как быстро должны следовать друг за другом два касания, чтобы считаться двойным щелчком, нижний — насколько близко друг к другу они должны быть.</p>""",
about_body="""<p>Вкладка «{about}» показывает название и версию программы, авторские права, компанию и её веб-адрес. Если текущий контроллер подключён к последовательному порту, показывается также версия драйвера последовательной сенсорной панели.</p>
<p>Пожалуйста, сообщайте эти версии при обращении в службу поддержки.</p>""")

H["el"] = dict(help="Βοήθεια Zentrova", intro="Εισαγωγή", settings_t="Ρυθμίσεις", about_t="Σχετικά",
intro_body="""<p>Το Zentrova ρυθμίζει τις οθόνες αφής που είναι συνδεδεμένες σε αυτόν τον υπολογιστή. Εντοπίζει τους ελεγκτές που συνδέονται μέσω σειριακής θύρας, USB ή HID και γράφει αμέσως κάθε αλλαγή στον επιλεγμένο ελεγκτή, όπου διατηρείται μόνιμα.</p>
<h2>Οι καρτέλες</h2>
<ul>
<li><b>{general}</b>: η λίστα των ελεγκτών με όνομα, έκδοση υλικολογισμικού και οθόνη· η <b>{refresh}</b> αναζητά ξανά ελεγκτές. Εδώ επιλέγετε επίσης τη γλώσσα του προγράμματος και ξεκινάτε τη <b>{cal4}</b> και τη δοκιμή <b>{free_draw}</b>.</li>
<li><b>{settings}</b>: ήχος αφής, λειτουργία αφής, δεξί κλικ και διπλό κλικ (βλ. <a href="Settings.htm">{settings_t}</a>).</li>
<li><b>{advanced_title}</b>: αντιστάθμιση κάθε άκρου της επιφάνειας αφής, λειτουργία HID, <b>{lin9}</b> και <b>{lin25}</b>.</li>
<li><b>{monitor}</b>: οι οθόνες αυτού του υπολογιστή. Κάντε κλικ σε μια οθόνη για να αντιστοιχίσετε σε αυτήν την οθόνη αφής ή για να τη χωρίσετε σε τμήματα. Δεν εμφανίζεται σε παλαιότερες εκδόσεις των Windows.</li>
<li><b>{about}</b>: εκδόσεις του προγράμματος και του προγράμματος οδήγησης και στοιχεία της εταιρείας (βλ. <a href="About.htm">{about_t}</a>).</li>
</ul>
<p>Το <b>{ok}</b> κλείνει το πρόγραμμα και διατηρεί όλες τις αλλαγές. Το <b>{cancel}</b> επαναφέρει τις ρυθμίσεις ήχου, λειτουργίας αφής, δεξιού και διπλού κλικ που ίσχυαν κατά την εκκίνηση του προγράμματος και στη συνέχεια το κλείνει.</p>
<p>Πατήστε F1 για να ανοίξετε αυτή τη βοήθεια. Στις καρτέλες «{settings}» και «{about}» το F1 ανοίγει το δικό τους θέμα.</p>""",
settings_body="""<p>Κάθε αλλαγή γράφεται στον τρέχοντα ελεγκτή μόλις κάνετε κλικ σε ένα στοιχείο ή αφήσετε ένα ρυθμιστικό.</p>
<h2>{sound}</h2>
<p>Ο <b>{media}</b> αναπαράγει αρχεία ήχου, που επιλέγετε με τα κουμπιά <b>{down_file}</b> και <b>{up_file}</b>. Με τον <b>{buzzer}</b> ηχεί ο βομβητής του ελεγκτή· τα ρυθμιστικά ορίζουν <b>{freq}</b> και <b>{duration}</b>. Οι επιλογές <b>{play_down}</b> και <b>{play_up}</b> ορίζουν πότε ακούγεται ο ήχος.</p>
<h2>{touch_mode}</h2>
<p>Η <b>{drawing}</b> αναφέρει κάθε κίνηση του δακτύλου, όπως χρειάζεται για σχεδίαση και μεταφορά. Η <b>{button_mode}</b> αναφέρει ένα άγγιγμα ως απλό κλικ.</p>
<h2>{right_group}</h2>
<p><b>{auto_enable}</b>: όταν κρατάτε το δάχτυλο ακίνητο, γίνεται δεξί κλικ. Ο <b>{right_time_label}</b> ορίζει για πόσο. Δεν είναι διαθέσιμο στη λειτουργία κουμπιού.</p>
<h2>{dbl_group}</h2>
<p>Το επάνω ρυθμιστικό ορίζει πόσο γρήγορα πρέπει να ακολουθούν δύο αγγίγματα για να μετρήσουν ως διπλό κλικ, το κάτω πόσο κοντά πρέπει να είναι.</p>""",
about_body="""<p>Η καρτέλα «{about}» δείχνει το όνομα και την έκδοση του προγράμματος, τα πνευματικά δικαιώματα, την εταιρεία και τη διεύθυνση web της. Όταν ο τρέχων ελεγκτής είναι συνδεδεμένος σε σειριακή θύρα, δείχνει επίσης την έκδοση του σειριακού προγράμματος οδήγησης αφής.</p>
<p>Αναφέρετε αυτές τις εκδόσεις όταν επικοινωνείτε με την υποστήριξη.</p>""")

H["trk"] = dict(help="Zentrova Yardımı", intro="Giriş", settings_t="Ayarlar", about_t="Hakkında",
intro_body="""<p>Zentrova bu bilgisayara bağlı dokunmatik panelleri yapılandırır. Seri bağlantı noktası, USB veya HID üzerinden bağlı denetleyicileri bulur ve her değişikliği hemen seçilen denetleyiciye yazar; değişiklik orada kalıcı olarak saklanır.</p>
<h2>Sekmeler</h2>
<ul>
<li><b>{general}</b>: adı, ürün yazılımı sürümü ve ekranıyla denetleyici listesi; <b>{refresh}</b> denetleyicileri yeniden arar. Burada programın dilini de seçer, <b>{cal4}</b> ile <b>{free_draw}</b> testini başlatırsınız.</li>
<li><b>{settings}</b>: dokunma sesi, dokunma modu, sağ tık ve çift tık (bkz. <a href="Settings.htm">{settings_t}</a>).</li>
<li><b>{advanced_title}</b>: dokunma alanının her kenarı için kenar telafisi, HID modu, <b>{lin9}</b> ve <b>{lin25}</b>.</li>
<li><b>{monitor}</b>: bu bilgisayarın ekranları. Dokunmatik paneli bir ekrana eşlemek veya ekranı parçalara bölmek için ekrana tıklayın. Eski Windows sürümlerinde gösterilmez.</li>
<li><b>{about}</b>: program ve sürücü sürümleri ile şirket bilgileri (bkz. <a href="About.htm">{about_t}</a>).</li>
</ul>
<p><b>{ok}</b> tüm değişiklikleri koruyarak programı kapatır. <b>{cancel}</b> ses, dokunma modu, sağ tık ve çift tık ayarlarını program başladığındaki hâline getirir ve programı kapatır.</p>
<p>Bu yardımı açmak için F1 tuşuna basın. {settings} ve {about} sekmelerinde F1 kendi konularını açar.</p>""",
settings_body="""<p>Bir denetime tıkladığınız veya bir kaydırıcıyı bıraktığınız anda her değişiklik geçerli denetleyiciye yazılır.</p>
<h2>{sound}</h2>
<p><b>{media}</b>, <b>{down_file}</b> ve <b>{up_file}</b> ile seçtiğiniz ses dosyalarını çalar. <b>{buzzer}</b> denetleyicinin sesli uyarıcısını kullanır; kaydırıcılar <b>{freq}</b> ve <b>{duration}</b> değerlerini ayarlar. <b>{play_down}</b> ve <b>{play_up}</b> sesin ne zaman duyulacağını belirler.</p>
<h2>{touch_mode}</h2>
<p><b>{drawing}</b> parmağın her hareketini bildirir; çizim ve sürükleme için gereklidir. <b>{button_mode}</b> bir dokunuşu tek tıklama olarak bildirir.</p>
<h2>{right_group}</h2>
<p><b>{auto_enable}</b>: parmağı hareketsiz tutmak sağ tık oluşturur. <b>{right_time_label}</b> ne kadar tutulacağını belirler. Düğme modunda kullanılamaz.</p>
<h2>{dbl_group}</h2>
<p>Üstteki kaydırıcı, iki dokunuşun çift tık sayılması için ne kadar hızlı art arda gelmesi gerektiğini, alttaki ise birbirine ne kadar yakın olmaları gerektiğini ayarlar.</p>""",
about_body="""<p>{about} sekmesi programın adını ve sürümünü, telif hakkını, şirketi ve web adresini gösterir. Geçerli denetleyici bir seri bağlantı noktasına bağlıysa seri dokunmatik sürücünün sürümünü de gösterir.</p>
<p>Destek ile iletişime geçtiğinizde lütfen bu sürümleri belirtin.</p>""")

H["ar"] = dict(help="تعليمات Zentrova", intro="مقدمة", settings_t="الإعدادات", about_t="حول",
intro_body="""<p>يضبط Zentrova لوحات اللمس المتصلة بهذا الكمبيوتر. يعثر على وحدات التحكم المتصلة عبر منفذ تسلسلي أو USB أو HID، ويكتب كل تغيير فورًا في وحدة التحكم المختارة حيث يُحفظ بشكل دائم.</p>
<h2>علامات التبويب</h2>
<ul>
<li><b>{general}</b>: قائمة وحدات التحكم مع الاسم وإصدار البرنامج الثابت والشاشة؛ ويبحث <b>{refresh}</b> عن وحدات التحكم من جديد. وهنا أيضًا تختار لغة البرنامج وتبدأ <b>{cal4}</b> واختبار <b>{free_draw}</b>.</li>
<li><b>{settings}</b>: صوت اللمس ووضع اللمس والنقر الأيمن والنقر المزدوج (راجع <a href="Settings.htm">{settings_t}</a>).</li>
<li><b>{advanced_title}</b>: تعويض كل حافة من حواف منطقة اللمس، ووضع HID، و<b>{lin9}</b> و<b>{lin25}</b>.</li>
<li><b>{monitor}</b>: شاشات هذا الكمبيوتر. انقر على شاشة لربط لوحة اللمس بها أو لتقسيمها إلى أجزاء. لا تظهر في إصدارات Windows القديمة.</li>
<li><b>{about}</b>: إصدارا البرنامج وبرنامج التشغيل ومعلومات الشركة (راجع <a href="About.htm">{about_t}</a>).</li>
</ul>
<p>يغلق <b>{ok}</b> البرنامج مع الاحتفاظ بكل التغييرات. ويعيد <b>{cancel}</b> إعدادات الصوت ووضع اللمس والنقر الأيمن والنقر المزدوج التي كانت سارية عند بدء البرنامج ثم يغلقه.</p>
<p>اضغط F1 لفتح هذه التعليمات. في علامتي التبويب {settings} و{about} يفتح F1 الموضوع الخاص بكل منهما.</p>""",
settings_body="""<p>يُكتب كل تغيير في وحدة التحكم الحالية بمجرد النقر على عنصر تحكم أو تحرير شريط التمرير.</p>
<h2>{sound}</h2>
<p>يشغّل <b>{media}</b> ملفات صوتية تختارها باستخدام <b>{down_file}</b> و<b>{up_file}</b>. ويستخدم <b>{buzzer}</b> صافرة وحدة التحكم، ويضبط شريطا التمرير <b>{freq}</b> و<b>{duration}</b>. ويحدد <b>{play_down}</b> و<b>{play_up}</b> متى يُسمع الصوت.</p>
<h2>{touch_mode}</h2>
<p>يبلّغ <b>{drawing}</b> عن كل حركة للإصبع كما يتطلب الرسم والسحب. ويبلّغ <b>{button_mode}</b> عن اللمسة كنقرة واحدة.</p>
<h2>{right_group}</h2>
<p><b>{auto_enable}</b>: إبقاء الإصبع ثابتًا ينتج نقرة يمنى. ويحدد <b>{right_time_label}</b> مدة الإبقاء. غير متاح في {button_mode}.</p>
<h2>{dbl_group}</h2>
<p>يحدد شريط التمرير العلوي مدى سرعة تتابع لمستين لتُحسبا نقرًا مزدوجًا، ويحدد السفلي مدى قربهما من بعضهما.</p>""",
about_body="""<p>تعرض علامة التبويب {about} اسم البرنامج وإصداره وحقوق النشر والشركة وعنوانها على الويب. وعندما تكون وحدة التحكم الحالية متصلة بمنفذ تسلسلي، تعرض أيضًا إصدار برنامج تشغيل اللمس التسلسلي.</p>
<p>يرجى ذكر هذه الإصدارات عند الاتصال بالدعم.</p>""")

H["cn"] = dict(help="Zentrova 帮助", intro="简介", settings_t="设置", about_t="关于",
intro_body="""<p>Zentrova 用于设置连接到本计算机的触摸屏。它查找通过串口、USB 或 HID 连接的控制器，并将每项更改立即写入所选控制器，永久保存。</p>
<h2>选项卡</h2>
<ul>
<li><b>{general}</b>：控制器列表，显示名称、固件版本和显示器；<b>{refresh}</b>重新查找控制器。您还可以在这里选择程序语言，并启动<b>{cal4}</b>和<b>{free_draw}</b>测试。</li>
<li><b>{settings}</b>：触摸声音、触摸模式、右键和双击（请参阅<a href="Settings.htm">{settings_t}</a>）。</li>
<li><b>{advanced_title}</b>：触摸区域各边缘的边缘补偿、HID 模式，以及<b>{lin9}</b>和<b>{lin25}</b>。</li>
<li><b>{monitor}</b>：本计算机的显示器。单击某个显示器，可将触摸屏映射到该显示器，或将其分成几部分。旧版 Windows 不显示此选项卡。</li>
<li><b>{about}</b>：程序和驱动程序版本以及公司信息（请参阅<a href="About.htm">{about_t}</a>）。</li>
</ul>
<p><b>{ok}</b>关闭程序并保留所有更改。<b>{cancel}</b>恢复程序启动时的声音、触摸模式、右键和双击设置，然后关闭程序。</p>
<p>按 F1 打开本帮助。在“{settings}”和“{about}”选项卡中，F1 打开各自的主题。</p>""",
settings_body="""<p>单击控件或松开滑块后，每项更改会立即写入当前控制器。</p>
<h2>{sound}</h2>
<p><b>{media}</b>播放声音文件，可通过<b>{down_file}</b>和<b>{up_file}</b>选择。<b>{buzzer}</b>使用控制器的蜂鸣器，滑块用于设置<b>{freq}</b>和<b>{duration}</b>。<b>{play_down}</b>和<b>{play_up}</b>决定何时发出声音。</p>
<h2>{touch_mode}</h2>
<p><b>{drawing}</b>报告手指的每次移动，适用于绘图和拖动。<b>{button_mode}</b>将一次触摸报告为一次单击。</p>
<h2>{right_group}</h2>
<p><b>{auto_enable}</b>：手指保持不动即产生右键单击。<b>{right_time_label}</b>设置需要保持的时间。{button_mode}下不可用。</p>
<h2>{dbl_group}</h2>
<p>上方滑块设置两次触摸需要多快连续发生才算双击，下方滑块设置两次触摸需要相距多近。</p>""",
about_body="""<p>“{about}”选项卡显示程序名称和版本、版权、公司及其网址。如果当前控制器连接在串口上，还会显示串口触摸驱动程序的版本。</p>
<p>联系技术支持时，请提供这些版本信息。</p>""")


HELP = [  # folder, language text file, chm, hhp language line
 ("en", "English", "Zentra.chm", "0x409 English (United States)"),
 ("ar", "Arabic", "Zentra_ar.chm", "0x401 Arabic (Saudi Arabia)"),
 ("de", "German", "Zentra_de.chm", "0x407 German (Germany)"),
 ("el", "Greek", "Zentra_el.chm", "0x408 Greek"),
 ("fr", "French", "Zentra_fr.chm", "0x40c French (France)"),
 ("it", "Italian", "Zentra_it.chm", "0x410 Italian (Italy)"),
 ("ptbr", "PortugueseBrazil", "Zentra_ptbr.chm", "0x416 Portuguese (Brazil)"),
 ("ru", "Russian", "Zentra_ru.chm", "0x419 Russian"),
 ("trk", "Turkish", "Zentra_trk.chm", "0x41f Turkish"),
 ("cn", "ChineseSimplified", "Zentra_cn.chm", "0x804 Chinese (PRC)"),
 ("esla", "SpanishMexico", "Zentra_esla.chm", "0x80a Spanish (Mexico)"),
 ("ptpt", "PortuguesePortugal", "Zentra_ptpt.chm", "0x816 Portuguese (Portugal)"),
 ("es", "SpanishSpain", "Zentra_es.chm", "0xc0a Spanish (Spain, Modern Sort)"),
]
# The project file is read in the ANSI code page of its language.
CODEPAGE = {"en":"cp1252","ar":"cp1256","de":"cp1252","el":"cp1253","fr":"cp1252","it":"cp1252","ptbr":"cp1252","ru":"cp1251","trk":"cp1254","cn":"gbk","esla":"cp1252","ptpt":"cp1252","es":"cp1252"}
LANGATTR = {"en":"en","ar":"ar","de":"de","el":"el","fr":"fr","it":"it","ptbr":"pt-BR","ru":"ru","trk":"tr","cn":"zh-CN","esla":"es-MX","ptpt":"pt-PT","es":"es-ES"}

def ascii_refs(text):
    return "".join(c if ord(c) < 128 else "&#%d;" % ord(c) for c in text)

def write_help(out):
    for folder, langfile, chm, hhplang in HELP:
        d = os.path.join(out, folder)
        os.makedirs(d, exist_ok=True)
        h = H[folder]
        terms = {k: html.escape(v, quote=False) for k, v in L[langfile].items()}
        terms.update(settings_t=h["settings_t"], about_t=h["about_t"])
        rtl = ' dir="rtl"' if folder == "ar" else ""
        topics = [("Introduction.htm", h["intro"], h["intro_body"]),
                  ("Settings.htm", h["settings_t"], h["settings_body"]),
                  ("About.htm", h["about_t"], h["about_body"])]
        nav = " | ".join('<a href="%s">%s</a>' % (f, t) for f, t, _ in topics)
        for f, title, body in topics:
            page = """<!DOCTYPE html>
<html lang="{lang}"{rtl}>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>{title}</title>
<style>
body {{ font-family: Segoe UI, Tahoma, Arial, sans-serif; font-size: 10pt; margin: 12px; }}
h1 {{ font-size: 14pt; }}
h2 {{ font-size: 11pt; margin-top: 14px; }}
p.nav {{ font-size: 9pt; border-bottom: 1px solid #999; padding-bottom: 4px; }}
</style>
</head>
<body>
<p class="nav">{help}: {nav}</p>
<h1>{title}</h1>
{body}
</body>
</html>
""".format(lang=LANGATTR[folder], rtl=rtl, title=title, help=h["help"], nav=nav, body=body.format(**terms))
            open(os.path.join(d, f), "w", encoding="utf-8", newline="\r\n").write(page)
        base = chm[:-4]
        hhp = """[OPTIONS]
Compatibility=1.1 or later
Compiled file={chm}
Contents file={base}.hhc
Default topic=Introduction.htm
Display compile progress=No
Language={hhplang}
Title={title}

[FILES]
Introduction.htm
Settings.htm
About.htm
""".format(chm=chm, base=base, hhplang=hhplang, title=h["help"])
        open(os.path.join(d, base + ".hhp"), "w", encoding=CODEPAGE[folder], newline="\r\n").write(hhp)
        items = "\n".join('<LI><OBJECT type="text/sitemap"><param name="Name" value="%s"><param name="Local" value="%s"></OBJECT>'
                          % (ascii_refs(t), f) for f, t, _ in topics)
        hhc = """<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">
<HTML>
<HEAD></HEAD>
<BODY>
<UL>
%s
</UL>
</BODY>
</HTML>
""" % items
        open(os.path.join(d, base + ".hhc"), "w", encoding="ascii", newline="\r\n").write(hhc)

def write_language_files(out):
    for name, d in L.items():
        lines = []
        for section, keys in LAYOUT:
            lines.append("[%s]" % section)
            for key, concept in keys:
                lines.append("%s=%s" % (key, d[concept]))
            lines.append("")
        write("%s/%s.ini" % (out, name), "\n".join(lines))

    lines = ["[LANGUAGES]"] + ["%s=%s" % (k, n) for k, n, f, s in LANGUAGES] + ["",
             "[SELECTED LANGUAGE]", "CURRENT LANGUAGE=", ""]
    for k, n, f, s in LANGUAGES:
        lines += ["[%s]" % k, "INIFILE=.\\%s.ini" % f, "FONT SIZE=%d" % s, ""]
    lines += ["[ABOUT_PAGE]", "IDC_COPYRIGHT=Copyright (C) 2026 Zentra Touch Systems",
              "IDC_COMPANY=Zentra Touch Systems Ltd.", "IDC_WEB_TEXT=www.zentratouch.example", ""]
    write(out + "/language.ini", "\n".join(lines))


if __name__ == "__main__":
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    write_language_files(os.path.join(root, "lang"))
    write_help(os.path.join(root, "help"))
