<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>Свойства отрядов - пакетный редактор: выбирает юниты файла export_descr_unit.txt по фильтру и меняет их характеристику; результат пишется в _new_&lt;имя&gt; рядом с файлом.</source>
        <translation>Unit properties batch editor: selects the units of an export_descr_unit.txt file by a filter and changes their characteristic; the result is written to _new_&lt;name&gt; beside the file.</translation>
    </message>
    <message>
        <source>файл для преобразования (export_descr_unit.txt)</source>
        <translation>the file to convert (export_descr_unit.txt)</translation>
    </message>
    <message>
        <source>открыть правила рецепта RECIPE (файл TOML, как у unitbatch-cli --recipe)</source>
        <translation>open the rules of the recipe RECIPE (a TOML file, as for unitbatch-cli --recipe)</translation>
    </message>
</context>
<context>
    <name>QTabBar</name>
    <message>
        <source>Scroll Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunLog</name>
    <message>
        <source>боевой дух установлен:= </source>
        <translation>morale set:= </translation>
    </message>
    <message>
        <source>цена установлена:= </source>
        <translation>cost set:= </translation>
    </message>
    <message>
        <source>цена в пользовательской битве установлена:= </source>
        <translation>custom battle cost set:= </translation>
    </message>
    <message>
        <source>скорость найма установлена:= </source>
        <translation>recruitment turns set:= </translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>ограничено: </source>
        <translation>limited to: </translation>
    </message>
    <message>
        <source>Внимание: </source>
        <translation>Warning: </translation>
    </message>
</context>
<context>
    <name>StatCaption</name>
    <message>
        <source>Боевой дух</source>
        <translation>Morale</translation>
    </message>
    <message>
        <source>Цена (кампания и пользовательская битва)</source>
        <translation>Cost (campaign and custom battle)</translation>
    </message>
    <message>
        <source>Скорость найма (ходов)</source>
        <translation>Recruitment time (turns)</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Upkeep</translation>
    </message>
    <message>
        <source>Цена улучшения оружия</source>
        <translation>Weapon upgrade cost</translation>
    </message>
    <message>
        <source>Цена улучшения брони</source>
        <translation>Armour upgrade cost</translation>
    </message>
    <message>
        <source>Атака</source>
        <translation>Attack</translation>
    </message>
    <message>
        <source>Бонус натиска</source>
        <translation>Charge bonus</translation>
    </message>
    <message>
        <source>Дальность стрельбы</source>
        <translation>Missile range</translation>
    </message>
    <message>
        <source>Боезапас</source>
        <translation>Ammunition</translation>
    </message>
    <message>
        <source>Атака второго оружия</source>
        <translation>Secondary weapon attack</translation>
    </message>
    <message>
        <source>Натиск второго оружия</source>
        <translation>Secondary weapon charge</translation>
    </message>
    <message>
        <source>Броня</source>
        <translation>Armour</translation>
    </message>
    <message>
        <source>Навык защиты</source>
        <translation>Defence skill</translation>
    </message>
    <message>
        <source>Щит</source>
        <translation>Shield</translation>
    </message>
    <message>
        <source>Броня скакуна</source>
        <translation>Mount armour</translation>
    </message>
    <message>
        <source>Защита скакуна</source>
        <translation>Mount defence</translation>
    </message>
    <message>
        <source>Хиты</source>
        <translation>Hit points</translation>
    </message>
    <message>
        <source>Численность отряда</source>
        <translation>Soldiers per unit</translation>
    </message>
    <message>
        <source>Дистанция натиска</source>
        <translation>Charge distance</translation>
    </message>
    <message>
        <source>Утомление от жары</source>
        <translation>Heat fatigue</translation>
    </message>
</context>
<context>
    <name>unitbatch::ConditionsPage</name>
    <message>
        <source> По классу </source>
        <translation> By class </translation>
    </message>
    <message>
        <source>Использовать фильтр по классу</source>
        <translation>Use the class filter</translation>
    </message>
    <message>
        <source>Классы, по одному в строке:</source>
        <translation>Classes, one per line:</translation>
    </message>
    <message>
        <source>Значение строки class: light, heavy, skirmish, spearmen, missile</source>
        <translation>The value of the class line: light, heavy, skirmish, spearmen, missile</translation>
    </message>
    <message>
        <source> По атрибутам </source>
        <translation> By attribute </translation>
    </message>
    <message>
        <source>Использовать фильтр по атрибутам</source>
        <translation>Use the attribute filter</translation>
    </message>
    <message>
        <source>Атрибуты, по одному в строке:</source>
        <translation>Attributes, one per line:</translation>
    </message>
    <message>
        <source>Юнит проходит, если в его строке attributes есть хотя бы один из них</source>
        <translation>A unit passes when its attributes line has at least one of them</translation>
    </message>
    <message>
        <source> По имени юнита </source>
        <translation> By unit name </translation>
    </message>
    <message>
        <source>Использовать фильтр по имени</source>
        <translation>Use the name filter</translation>
    </message>
    <message>
        <source>Образцы имён, по одному в строке:</source>
        <translation>Name patterns, one per line:</translation>
    </message>
    <message>
        <source>Имя из строки type; * — любые символы, ? — один символ, регистр не важен</source>
        <translation>The name of the type line; * any characters, ? one character, letter case ignored</translation>
    </message>
    <message>
        <source> По характеристике из списка </source>
        <translation> By a characteristic from the list </translation>
    </message>
    <message>
        <source>Использовать</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>Характеристика диапазона</source>
        <translation>The range&apos;s characteristic</translation>
    </message>
    <message>
        <source>От</source>
        <translation>From</translation>
    </message>
    <message>
        <source>До</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Каждый диапазон — отдельное условие фильтра</source>
        <translation>Each range is a filter condition of its own</translation>
    </message>
</context>
<context>
    <name>unitbatch::FilterPage</name>
    <message>
        <source> По категории </source>
        <translation> By category </translation>
    </message>
    <message>
        <source>Использовать фильтр по категории</source>
        <translation>Use the category filter</translation>
    </message>
    <message>
        <source> По фракциям </source>
        <translation> By faction </translation>
    </message>
    <message>
        <source>Фракции, на которые распространяется изменение:</source>
        <translation>Factions the change applies to:</translation>
    </message>
    <message>
        <source>Использовать фильтр по фракциям</source>
        <translation>Use the faction filter</translation>
    </message>
    <message>
        <source> По изменяемому параметру </source>
        <translation> By the changed value </translation>
    </message>
    <message>
        <source>Боевой дух</source>
        <translation>Morale</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Ходы найма</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>Использовать фильтр (изменения затронут только юниты, удовлетворяющие одному условию фильтрации)</source>
        <translation>Use the filter (the change applies only to units that meet one filter condition)</translation>
    </message>
    <message>
        <source>Юнит проходит, если удовлетворяет:</source>
        <translation>A unit passes when it meets:</translation>
    </message>
    <message>
        <source>любому условию</source>
        <translation>any condition</translation>
    </message>
    <message>
        <source>всем условиям</source>
        <translation>all conditions</translation>
    </message>
    <message>
        <source>Фракции из файла</source>
        <translation>Factions from file</translation>
    </message>
    <message>
        <source>Заменить список фракциями из строк ownership файла, в порядке файла</source>
        <translation>Replace the list with the factions of the file&apos;s ownership lines, in the file&apos;s order</translation>
    </message>
    <message>
        <source>Использовать фильтр (изменения затронут только юниты, удовлетворяющие всем условиям фильтрации)</source>
        <translation>Use the filter (the change applies only to units that meet all filter conditions)</translation>
    </message>
</context>
<context>
    <name>unitbatch::FindingText</name>
    <message>
        <source>«%1» (строка %2)</source>
        <translation>“%1” (line %2)</translation>
    </message>
    <message>
        <source>%1 после изменения вне пределов игры (%2) у %3; первый — %4: %5</source>
        <translation>%1 after the change outside the game&apos;s limits (%2) for %3; the first is %4: %5</translation>
    </message>
    <message numerus="yes">
        <source>юнитов</source>
        <translation>
            <numerusform>unit</numerusform>
            <numerusform>units</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 юнита %2 после изменения: %3 — вне пределов игры (%4)</source>
        <translation>%1 of unit %2 after the change: %3, outside the game&apos;s limits (%4)</translation>
    </message>
    <message>
        <source>%1 юнита %2: %3 — вне пределов игры (%4)</source>
        <translation>%1 of unit %2: %3, outside the game&apos;s limits (%4)</translation>
    </message>
    <message>
        <source>Боевой дух (stat_mental 1)</source>
        <translation>Morale (stat_mental 1)</translation>
    </message>
    <message>
        <source>Скорость найма (stat_cost 1)</source>
        <translation>Recruitment turns (stat_cost 1)</translation>
    </message>
    <message>
        <source>Цена (stat_cost 2)</source>
        <translation>Cost (stat_cost 2)</translation>
    </message>
    <message>
        <source>Цена в пользовательской битве (stat_cost 6)</source>
        <translation>Custom battle cost (stat_cost 6)</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>не больше %1</source>
        <translation>at most %1</translation>
    </message>
    <message>
        <source>не меньше %1</source>
        <translation>at least %1</translation>
    </message>
    <message>
        <source>от %1 до %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source> у юнита полководца</source>
        <translation> for a general&apos;s unit</translation>
    </message>
    <message>
        <source>юнит «%1» начинается до строки ownership юнита %2: оба читаются как один юнит «%3»</source>
        <translation>unit “%1” starts before the ownership line of unit %2: both are read as one unit “%3”</translation>
    </message>
    <message>
        <source>байт 26 (Ctrl-Z) в начале строки завершает чтение: %1 (%2) с него до конца файла не читаются и не копируются</source>
        <translation>byte 26 (Ctrl-Z) at the start of a line ends the reading: %1 (%2) from it to the end of the file are neither read nor copied</translation>
    </message>
    <message numerus="yes">
        <source>строк</source>
        <translation>
            <numerusform>line</numerusform>
            <numerusform>lines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>байт</source>
        <translation>
            <numerusform>byte</numerusform>
            <numerusform>bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>возврат каретки (байт 13) не в конце строки: прогон его отбрасывает</source>
        <translation>a carriage return (byte 13) not at the end of a line: the run drops it</translation>
    </message>
    <message>
        <source>%1 каретки (байт 13) не в конце строки: прогон их отбрасывает</source>
        <translation>%1 (byte 13) not at the end of a line: the run drops them</translation>
    </message>
    <message numerus="yes">
        <source>возвратов</source>
        <translation>
            <numerusform>carriage return</numerusform>
            <numerusform>carriage returns</numerusform>
        </translation>
    </message>
    <message>
        <source>чтение кончается внутри юнита «%1», до его строки ownership: прогон оставляет юнит как есть</source>
        <translation>the reading ends inside unit “%1”, before its ownership line: the run leaves the unit as it is</translation>
    </message>
    <message>
        <source>в файле нет ни одного юнита (ни одной строки type): прогону нечего менять</source>
        <translation>the file has no units (no type line): the run has nothing to change</translation>
    </message>
    <message>
        <source>%1 юнита %2: &apos;%3&apos; — не целое число</source>
        <translation>%1 of unit %2: &apos;%3&apos; is not a whole number</translation>
    </message>
    <message>
        <source>второй юнит с именем «%1»: первый — %2</source>
        <translation>a second unit named “%1”: the first is %2</translation>
    </message>
    <message>
        <source>в строке %1 юнита %2 %3, а нужно %4</source>
        <translation>the %1 line of unit %2 has %3 where it needs %4</translation>
    </message>
    <message numerus="yes">
        <source>полей</source>
        <translation>
            <numerusform>field</numerusform>
            <numerusform>fields</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>unitbatch::FindingsModel</name>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Замечание</source>
        <translation>Finding</translation>
    </message>
</context>
<context>
    <name>unitbatch::LogPanel</name>
    <message>
        <source>Лог преобразования:</source>
        <translation>Conversion log:</translation>
    </message>
    <message>
        <source>Новое преобразование</source>
        <translation>New conversion</translation>
    </message>
    <message>
        <source>Анализ:</source>
        <translation>Analysis:</translation>
    </message>
    <message>
        <source>Анализ завершен</source>
        <translation>Analysis finished</translation>
    </message>
    <message>
        <source>Анализ юнита: </source>
        <translation>Analysing unit: </translation>
    </message>
    <message>
        <source>Файл создан :</source>
        <translation>File created :</translation>
    </message>
    <message>
        <source>Файл не создан :</source>
        <translation>File not created :</translation>
    </message>
</context>
<context>
    <name>unitbatch::PreviewLinesModel</name>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Было</source>
        <translation>As read</translation>
    </message>
    <message>
        <source>Станет</source>
        <translation>As written</translation>
    </message>
</context>
<context>
    <name>unitbatch::PreviewModel</name>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Юнит</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Категория</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Фракции</source>
        <translation>Factions</translation>
    </message>
    <message>
        <source>Боевой
дух</source>
        <translation>Morale</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Цена в
битве</source>
        <translation>Battle
cost</translation>
    </message>
    <message>
        <source>Ходы</source>
        <translation>Turns</translation>
    </message>
    <message>
        <source>выбран</source>
        <translation>selected</translation>
    </message>
    <message>
        <source>Было → стало</source>
        <translation>Before → after</translation>
    </message>
    <message>
        <source>битва </source>
        <translation>battle </translation>
    </message>
    <message>
        <source>боевой дух меньше 0</source>
        <translation type="vanished">morale below 0</translation>
    </message>
    <message>
        <source>цена меньше 0</source>
        <translation type="vanished">cost below 0</translation>
    </message>
    <message>
        <source>цена в пользовательской битве меньше 0</source>
        <translation type="vanished">custom battle cost below 0</translation>
    </message>
    <message>
        <source>ходов найма меньше 1</source>
        <translation type="vanished">recruitment turns below 1</translation>
    </message>
    <message>
        <source>Игра не сможет использовать новое значение: </source>
        <translation>The game cannot use the new value: </translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>боевой дух </source>
        <translation>morale </translation>
    </message>
    <message>
        <source>цена </source>
        <translation>cost </translation>
    </message>
    <message>
        <source>ходы найма </source>
        <translation>recruitment turns </translation>
    </message>
    <message>
        <source>Значение было вне пределов игры и осталось вне их: </source>
        <translation>The value was outside the game&apos;s limits and stays outside them: </translation>
    </message>
</context>
<context>
    <name>unitbatch::PreviewPage</name>
    <message>
        <source>Укажите файл: здесь появятся его юниты и то, что с ними сделает преобразование</source>
        <translation>Choose a file: its units and what the conversion does to them appear here</translation>
    </message>
    <message>
        <source>Файл не найден: таблица пуста</source>
        <translation>File not found: the table is empty</translation>
    </message>
    <message>
        <source>Предпросмотр</source>
        <translation type="vanished">Preview</translation>
    </message>
    <message>
        <source>Сортировка: щелчок по заголовку столбца или клавиша контекстного меню (Menu, Shift+F10)</source>
        <translation type="vanished">Sorting: click a column&apos;s header, or press the context menu key (Menu, Shift+F10)</translation>
    </message>
    <message>
        <source>Сохранить таблицу…</source>
        <translation>Save table…</translation>
    </message>
    <message>
        <source>По столбцу «%1»</source>
        <translation type="vanished">By column “%1”</translation>
    </message>
    <message>
        <source>По возрастанию</source>
        <translation type="vanished">Ascending</translation>
    </message>
    <message>
        <source>По убыванию</source>
        <translation type="vanished">Descending</translation>
    </message>
    <message>
        <source>Подсчёт… прочитано юнитов: %1</source>
        <translation>Counting… units read: %1</translation>
    </message>
    <message>
        <source>Юнитов: %1 · выбрано: %2 · изменится строк: %3</source>
        <translation type="vanished">Units: %1 · selected: %2 · lines to change: %3</translation>
    </message>
    <message>
        <source>Заменит результат предыдущего запуска: изменения складываются правилами рецепта</source>
        <translation>Replaces the result of the previous run: changes add up as the rules of a recipe</translation>
    </message>
    <message>
        <source>Преобразование остановится с ошибкой: </source>
        <translation>The conversion will stop with an error: </translation>
    </message>
    <message>
        <source>CSV (запятая)</source>
        <translation>CSV (comma)</translation>
    </message>
    <message>
        <source>CSV для Excel (точка с запятой)</source>
        <translation>CSV for Excel (semicolon)</translation>
    </message>
    <message>
        <source>Сохранить таблицу</source>
        <translation>Save table</translation>
    </message>
    <message>
        <source>Таблица не сохранена: </source>
        <translation>Table not saved: </translation>
    </message>
    <message>
        <source>Таблица сохранена: %1</source>
        <translation>Table saved: %1</translation>
    </message>
    <message>
        <source>Открыть в отдельном окне</source>
        <translation>Open in a separate window</translation>
    </message>
    <message>
        <source>В файле нет юнитов: преобразованию нечего менять</source>
        <translation>The file has no units: the conversion has nothing to change</translation>
    </message>
    <message>
        <source>Юнитов: %1 · выбрано: %2 · изменится юнитов: %3 · изменится строк: %4</source>
        <translation>Units: %1 · selected: %2 · units to change: %3 · lines to change: %4</translation>
    </message>
    <message>
        <source>Замечаний: %1</source>
        <translation>Findings: %1</translation>
    </message>
</context>
<context>
    <name>unitbatch::PreviewView</name>
    <message>
        <source>Предпросмотр</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Сортировка: щелчок по заголовку столбца или клавиша контекстного меню (Menu, Shift+F10)</source>
        <translation>Sorting: click a column&apos;s header, or press the context menu key (Menu, Shift+F10)</translation>
    </message>
    <message>
        <source>Строки, которые перепишет преобразование</source>
        <translation>Lines the conversion rewrites</translation>
    </message>
    <message>
        <source>Замечания</source>
        <translation>Findings</translation>
    </message>
    <message>
        <source>Enter или двойной щелчок: перейти к юниту в таблице</source>
        <translation>Enter or a double click: go to the unit in the table</translation>
    </message>
    <message>
        <source>Юниты</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Строки</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>строки всех юнитов, не только выбранного</source>
        <translation>lines of every unit, not only the selected one</translation>
    </message>
    <message>
        <source>Итог предпросмотра</source>
        <translation>Preview summary</translation>
    </message>
    <message>
        <source>По столбцу «%1»</source>
        <translation>By column “%1”</translation>
    </message>
    <message>
        <source>По возрастанию</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>По убыванию</source>
        <translation>Descending</translation>
    </message>
</context>
<context>
    <name>unitbatch::PreviewWindow</name>
    <message>
        <source>Предпросмотр — UnitBatch</source>
        <translation>Preview — UnitBatch</translation>
    </message>
    <message>
        <source>Предпросмотр: %1 — UnitBatch</source>
        <translation>Preview: %1 — UnitBatch</translation>
    </message>
</context>
<context>
    <name>unitbatch::RecipePage</name>
    <message>
        <source>Правила рецепта: каждый юнит проходит их по порядку</source>
        <translation>The recipe&apos;s rules: every unit goes through them in order</translation>
    </message>
    <message>
        <source>Правила рецепта</source>
        <translation>The recipe&apos;s rules</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Настройки по умолчанию</source>
        <translation>Default settings</translation>
    </message>
    <message>
        <source>Открыть рецепт…</source>
        <translation>Open recipe…</translation>
    </message>
    <message>
        <source>Сохранить рецепт…</source>
        <translation>Save recipe…</translation>
    </message>
    <message>
        <source>Не выходить за пределы игры</source>
        <translation>Stay within the game&apos;s limits</translation>
    </message>
    <message>
        <source>Новые значения, которые игра не может использовать, заменяются ближайшим пределом</source>
        <translation>New values the game cannot use are replaced by the nearest limit</translation>
    </message>
    <message>
        <source>Открыть рецепт</source>
        <translation>Open recipe</translation>
    </message>
    <message>
        <source>Рецепт UnitBatch</source>
        <translation>UnitBatch recipe</translation>
    </message>
    <message>
        <source>Рецепт не открыт: </source>
        <translation>Recipe not opened: </translation>
    </message>
    <message>
        <source>Сохранить рецепт</source>
        <translation>Save recipe</translation>
    </message>
    <message>
        <source>Рецепт не сохранён: </source>
        <translation>Recipe not saved: </translation>
    </message>
    <message>
        <source>Рецепт сохранён: %1</source>
        <translation>Recipe saved: %1</translation>
    </message>
    <message>
        <source>Рецепт открыт: %1</source>
        <translation>Recipe opened: %1</translation>
    </message>
</context>
<context>
    <name>unitbatch::RulePage</name>
    <message>
        <source>Изменить значение на (абсолютное значение)</source>
        <translation>Set the value to (absolute value)</translation>
    </message>
    <message>
        <source>Целых</source>
        <translation>Whole</translation>
    </message>
    <message>
        <source>Десятых</source>
        <translation>Tenths</translation>
    </message>
    <message>
        <source>Умножить на коэффицент (с округлением)</source>
        <translation>Multiply by the coefficient (rounded)</translation>
    </message>
    <message>
        <source>Разделить на коэффицент (с округлением)</source>
        <translation>Divide by the coefficient (rounded)</translation>
    </message>
    <message>
        <source>Прибавить значение</source>
        <translation>Add the value</translation>
    </message>
    <message>
        <source>Отнять значение</source>
        <translation>Subtract the value</translation>
    </message>
    <message>
        <source>Изменить по функции:</source>
        <translation>Change by a function:</translation>
    </message>
    <message>
        <source>Увеличить вдвое</source>
        <translation>Double it</translation>
    </message>
</context>
<context>
    <name>unitbatch::RuleSummary</name>
    <message>
        <source>Боевой дух</source>
        <translation>Morale</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Ходы найма</source>
        <translation>Recruitment turns</translation>
    </message>
    <message>
        <source>%1,%2</source>
        <translation>%1.%2</translation>
    </message>
    <message>
        <source>%1 %2…%3</source>
        <translation>%1 %2…%3</translation>
    </message>
    <message>
        <source>кавалерия</source>
        <translation>cavalry</translation>
    </message>
    <message>
        <source>пехота</source>
        <translation>infantry</translation>
    </message>
    <message>
        <source>осадные</source>
        <translation>siege</translation>
    </message>
    <message>
        <source>дрессировщики</source>
        <translation>handlers</translation>
    </message>
    <message>
        <source>корабли</source>
        <translation>ships</translation>
    </message>
    <message>
        <source>небоевые</source>
        <translation>non-combatants</translation>
    </message>
    <message>
        <source>ни одной категории</source>
        <translation>no category</translation>
    </message>
    <message>
        <source>ни одной фракции</source>
        <translation>no faction</translation>
    </message>
    <message>
        <source>%1 и ещё %2</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>боевой дух</source>
        <translation>morale</translation>
    </message>
    <message>
        <source>цена</source>
        <translation>cost</translation>
    </message>
    <message>
        <source>ходы найма</source>
        <translation>recruitment turns</translation>
    </message>
    <message>
        <source>класс</source>
        <translation>class</translation>
    </message>
    <message>
        <source>атрибуты</source>
        <translation>attributes</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>все юниты</source>
        <translation>every unit</translation>
    </message>
    <message>
        <source>фильтр без условий: ни одного юнита</source>
        <translation>filter without conditions: no unit</translation>
    </message>
    <message>
        <source>все условия</source>
        <translation>all conditions</translation>
    </message>
    <message>
        <source>любое условие</source>
        <translation>any condition</translation>
    </message>
</context>
<context>
    <name>unitbatch::SettingsHeader</name>
    <message>
        <source> Файл и характеристика </source>
        <translation> File and characteristic </translation>
    </message>
    <message>
        <source>Полное имя файла для преобразования  (export_descr_unit.txt):</source>
        <translation>Full path of the file to convert  (export_descr_unit.txt):</translation>
    </message>
    <message>
        <source>Изменяемая характеристика юнита:</source>
        <translation>Unit characteristic to change:</translation>
    </message>
    <message>
        <source>Обзор...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>Боевой дух</source>
        <translation type="vanished">Morale</translation>
    </message>
    <message>
        <source>Цена (кампания и пользовательская битва)</source>
        <translation type="vanished">Cost (campaign and custom battle)</translation>
    </message>
    <message>
        <source>Скорость найма (ходов)</source>
        <translation type="vanished">Recruitment time (turns)</translation>
    </message>
    <message>
        <source>Также изменять rebalance_statblock (Remastered)</source>
        <translation>Also change rebalance_statblock (Remastered)</translation>
    </message>
</context>
<context>
    <name>unitbatch::TForm1</name>
    <message>
        <source>Свойства отрядов - пакетный редактор</source>
        <translation>Unit properties - batch editor</translation>
    </message>
    <message>
        <source>Фильтр</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Функция изменения параметра</source>
        <translation>Change function</translation>
    </message>
    <message>
        <source>Предпросмотр</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Приступить к преобразованию</source>
        <translation>Start the conversion</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Язык:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Открыть export_descr_unit.txt</source>
        <translation>Open export_descr_unit.txt</translation>
    </message>
    <message>
        <source>Необходимо указать корректное имя файла</source>
        <translation>Enter the name of an existing file</translation>
    </message>
    <message>
        <source>Файл создан, но: </source>
        <translation>File created, but: </translation>
    </message>
    <message>
        <source>Файл не создан: </source>
        <translation>File not created: </translation>
    </message>
    <message>
        <source>Остановлено пользователем: файл не создан</source>
        <translation>Stopped by the user: file not created</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Ещё условия</source>
        <translation>More conditions</translation>
    </message>
    <message>
        <source>Файл не прочитан: %1</source>
        <translation>File not read: %1</translation>
    </message>
    <message>
        <source>В файле нет ни одной строки ownership с фракцией</source>
        <translation>The file has no ownership line with a faction</translation>
    </message>
</context>
<context>
    <name>unitbatch::TSpinEdit</name>
    <message>
        <source>Не число: будет использован 0</source>
        <translation>Not a number: 0 will be used</translation>
    </message>
</context>
</TS>
