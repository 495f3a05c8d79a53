"""Writes the game's menu screens into data/: the main menu and its options, the pause menu,
the two "are you sure?" dialogs, the level-win and lose screens and the end-of-game screen.

    python3 tools/levels/menus.py

Every screen is its own scene, seen through a camera of its own (20 x 11.25 units, centred
on the origin), and drawn in the same layer passes as whatever lies under it. So each kind
of screen keeps to its own band of layers, above what it is opened over:

    0 - 4    screens that stand alone (main menu, options, end of game)
    10       the end of game's buttons, over its confetti (particles draw in 9)
    11 - 13  screens over a level (pause, level won, level lost), above its closing fade (10)
    14 - 16  the dialogs, over either
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene import Layout, Scene, club_wall, num, picture, transform

VIEW_W, VIEW_H = 20.0, 11.25
# A little larger than the view, so no edge shows while a button tilts or the window is
# stretched.
COVER_W, COVER_H = 22.0, 13.0

# Button art is 320 x 96 pixels.
BUTTON_W, BUTTON_H = 3.6, 1.08
DIALOG_BUTTON_W, DIALOG_BUTTON_H = 3.0, 0.9

MENU_THEME = "QV_Music_FunkTheme"
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")


def flag(value):
    return "1" if value else "0"


def button(scene, name, texture, x, y, layer, action, p1="", p2="", in_dialog=False,
           w=BUTTON_W, h=BUTTON_H):
    """A clickable picture; its hit box is its own transform."""
    components = {
        "Components::Transform": transform(x, y, w, h),
        "Components::Sprite": {"layer": str(layer), "paralaxRate": num(0),
                               "shaderColors": {"w": num(1), "x": num(1), "y": num(1),
                                                "z": num(1)},
                               "texture": texture},
        "ButtonHolder": {"ButtonType": action, "Parameter1": p1, "Parameter2": p2,
                         "CustomButtonCorners": flag(False),
                         # A dialog's own buttons are the only ones that answer while it is
                         # open.
                         "DisabledDuringAffirmativeAction": flag(not in_dialog)},
    }
    return scene.add(name, components)


# The menus' colours, as the button art has them (tools/art/Paint.h), for the buttons whose
# label is written at run time.
GREEN, PURPLE, RED, AMBER = (0.298, 0.788, 0.420), (0.416, 0.298, 1.0), (0.843, 0.149, 0.239), \
    (1.0, 0.706, 0.0)
CREAM = (0.957, 0.914, 0.847)
# The outline colour, for a label on a light button.
INK = (0.102, 0.078, 0.137)
LABEL_HEIGHT = 0.5


def rgba(colour, alpha=1.0):
    return {"w": num(alpha), "x": num(colour[0]), "y": num(colour[1]), "z": num(colour[2])}


def text(scene, name, words, x, y, height, layer, colour=CREAM, alignment="centre", key=""):
    """Words written at run time, `key` naming what code fills in (empty: they stay)."""
    return scene.add(name, {
        "Components::Transform": transform(x, y),
        "Components::Text": {"alignment": alignment, "colour": rgba(colour),
                             "height": num(height), "key": key, "layer": str(layer),
                             "text": words},
    })


def text_button(scene, name, label, colour, x, y, layer, action, p1="", p2="", in_dialog=False,
                w=BUTTON_W, h=BUTTON_H, label_colour=CREAM):
    """A button in the menus' style whose label is written at run time: the blank button art
    tinted `colour`, and the label on the same object, one layer up, so it tilts with it."""
    button(scene, name, "Button_Blank", x, y, layer, action, p1, p2, in_dialog, w, h)
    components = scene.objects[-1][1]
    components["Components::Sprite"]["shaderColors"] = rgba(colour)
    components["Components::Text"] = {"alignment": "centre", "colour": rgba(label_colour),
                                      "height": num(LABEL_HEIGHT * h / BUTTON_H), "key": "",
                                      "layer": str(layer + 1), "text": label}
    return name


def cursor(scene, visible=True):
    return scene.add("Cursor", {"CursorDisplay": {"showCursorOnStartup": flag(visible)}})


def music(scene, theme):
    return scene.add("Music", {"SoundEmitter": {"SoundName": theme}})


def shade(scene, name, alpha, layer):
    """Darkens everything drawn under it, so the screen on top reads clearly."""
    return picture(scene, name, "TintSquare", 0, 0, COVER_W, COVER_H, layer, alpha=alpha)


# Neon and posters at the sides, clear of the title and the buttons.
MENU_WALL_PIECES = [(0, -7.2, 2.2), (3, 7.8, 2.4), (1, -6.8, -2.6), (4, 6.9, -2.2)]


def club_backdrop(scene):
    """The club's back wall as a level starts on it, still, and darkened under the menu."""
    club_wall(Layout(scene), (0, 0), -COVER_W / 2, COVER_W / 2, -COVER_H / 2, COVER_H / 2, 0.0,
              MENU_WALL_PIECES)
    shade(scene, "Shade", 0.55, 1)


def main_menu():
    s = Scene("MainMenu")
    club_backdrop(s)
    picture(s, "Title", "Menu_Title", 0, 2.9, 9.0, 3.0, 3)
    # Play starts the game at its first level, the tutorial.
    button(s, "PlayButton", "Button_Play", 0, 0.0, 4, "Transition", "Tutorial.json",
           "Tutorial")
    button(s, "OptionsButton", "Button_Options", 0, -1.5, 4, "Transition", "Options.json",
           "Options")
    button(s, "QuitButton", "Button_Quit", 0, -3.0, 4, "QuitAffirm")
    cursor(s)
    music(s, MENU_THEME)
    return s


SLIDER_LEFT, SLIDER_RIGHT = -3.5, 3.5


def options():
    s = Scene("Options")
    club_backdrop(s)
    picture(s, "Title", "Menu_Title", 0, 3.6, 6.0, 2.0, 3)
    picture(s, "VolumeLabel", "Label_Volume", 0, 1.5, 4.0, 1.0, 3)
    # The track's art runs past its ends by its rounded caps.
    picture(s, "SliderTrack", "Slider_Track", 0, 0.0, 8.0, 0.75, 3)
    s.add("VolumeKnob", {
        # Placed at the volume the player chose when the screen opens.
        "Components::Transform": transform(SLIDER_RIGHT, 0.0, 0.75, 1.25),
        "Components::Sprite": {"layer": "4", "paralaxRate": num(0),
                               "shaderColors": {"w": num(1), "x": num(1), "y": num(1),
                                                "z": num(1)},
                               "texture": "Slider_Knob"},
        "Slider": {"buttonType": "MasterAudioSlider", "minimumXDistance": num(SLIDER_LEFT),
                   "maximumXDistance": num(SLIDER_RIGHT), "currentValue": num(100)},
    })
    button(s, "BackButton", "Button_Back", 0, -2.6, 4, "Transition", "MainMenu.json",
           "MainMenu")
    cursor(s)
    music(s, MENU_THEME)
    return s


def pause_menu():
    s = Scene("PauseMenu")
    shade(s, "Shade", 0.55, 11)
    picture(s, "Banner", "Banner_Pause", 0, 3.1, 6.4, 1.6, 12)
    # The level's name reaches these four from the paused level itself. "Show me" is last:
    # a level without a winning run hides it, and leaves no gap between the others.
    button(s, "ResumeButton", "Button_Resume", 0, 1.2, 12, "UnpauseGame")
    button(s, "RestartButton", "Button_Restart", 0, 0.0, 12, "RestartLevel")
    button(s, "MainMenuButton", "Button_MainMenu", 0, -1.2, 12, "QuitToMenuAffirm")
    button(s, "ShowMeButton", "Button_ShowMe", 0, -2.4, 12, "ShowMe")
    # The players' running and grinding loops hold still under the menu.
    s.add("Audio", {"PauseAudio": {}})
    cursor(s)
    return s


# The dialogs' art leaves a dark inset along its bottom for the two buttons.
DIALOG_W, DIALOG_H = 8.0, 4.0
DIALOG_BUTTON_Y = -0.86
DIALOG_BUTTON_X = 1.75


def dialog(scene_name, texture, yes_action):
    s = Scene(scene_name)
    shade(s, "Shade", 0.5, 14)
    picture(s, "Dialog", texture, 0, 0, DIALOG_W, DIALOG_H, 15)
    button(s, "YesButton", "Button_Yes", -DIALOG_BUTTON_X, DIALOG_BUTTON_Y, 16, yes_action,
           in_dialog=True, w=DIALOG_BUTTON_W, h=DIALOG_BUTTON_H)
    button(s, "NoButton", "Button_No", DIALOG_BUTTON_X, DIALOG_BUTTON_Y, 16, "CancelAction",
           in_dialog=True, w=DIALOG_BUTTON_W, h=DIALOG_BUTTON_H)
    cursor(s)
    return s


def level_win_screen():
    # Over the level, which the closing fade has already half darkened.
    s = Scene("LevelWinScreen")
    picture(s, "Banner", "Banner_Win", 0, 2.6, 8.0, 2.0, 12)
    button(s, "NextLevelButton", "Button_NextLevel", 0, 0.3, 12, "NextLevel")
    button(s, "RestartButton", "Button_Restart", 0, -1.2, 12, "RestartLevel")
    button(s, "MainMenuButton", "Button_MainMenu", 0, -2.7, 12, "ToMainMenu")
    cursor(s)
    return s


FROM_CHECKPOINT_LABEL = "From the checkpoint"
# Wide enough for its label at the buttons' label height.
FROM_CHECKPOINT_W = 5.6


def lose_screen():
    s = Scene("LoseScreen")
    picture(s, "Banner", "Banner_Lose", 0, 2.2, 8.0, 2.0, 12)
    # The level as it was when its checkpoint lit, first: a level without a lit checkpoint
    # hides it, which leaves only a wider gap under the banner. The lost level's name
    # reaches it and Restart from the level itself.
    text_button(s, "FromCheckpointButton", FROM_CHECKPOINT_LABEL, AMBER, 0, 0.0, 12,
                "FromCheckpoint", w=FROM_CHECKPOINT_W, label_colour=INK)
    button(s, "RestartButton", "Button_Restart", 0, -1.35, 12, "RestartLevel")
    button(s, "MainMenuButton", "Button_MainMenu", 0, -2.7, 12, "ToMainMenu")
    cursor(s)
    return s


# The confetti generator draws in the particles' own layer.
CONFETTI_LAYER = 9


def win_screen():
    # The end of the game: its picture fills the view, the buttons sit on the stage's edge,
    # drawn over the confetti so it falls behind them.
    s = Scene("WinScreen")
    picture(s, "EndScreen", "EndScreen", 0, 0, VIEW_W, VIEW_H, 0)
    button(s, "MainMenuButton", "Button_MainMenu", -6.6, -4.55, CONFETTI_LAYER + 1, "ToMainMenu",
           w=DIALOG_BUTTON_W, h=DIALOG_BUTTON_H)
    button(s, "QuitButton", "Button_Quit", -3.2, -4.55, CONFETTI_LAYER + 1, "QuitAffirm",
           w=DIALOG_BUTTON_W, h=DIALOG_BUTTON_H)
    # Confetti thrown down from just above the view in three places, and the fanfare once:
    # every celebration plays it on the same slot, so the three start it as one.
    for name, x in (("Celebration", 0), ("CelebrationLeft", -6.5), ("CelebrationRight", 6.5)):
        s.add(name, {"Components::Transform": transform(x, 4.2, 1, 1), "SpecialVictory": {}})
    cursor(s)
    return s


SCREENS = {
    "MainMenu.json": main_menu,
    "Options.json": options,
    "PauseMenu.json": pause_menu,
    "QuitGameAffirm.json": lambda: dialog("QuitGameAffirm", "Dialog_Quit", "Quit"),
    "QuitToMenuConfirmation.json": lambda: dialog("QuitToMenuConfirmation", "Dialog_MainMenu",
                                                  "ToMainMenu"),
    "LevelWinScreen.json": level_win_screen,
    "LoseScreen.json": lose_screen,
    "WinScreen.json": win_screen,
}

if __name__ == "__main__":
    for file_name, build in SCREENS.items():
        build().write(os.path.join(DATA, file_name))
