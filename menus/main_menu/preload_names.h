#pragma once

#include <array>

// The pictures the loading screen loads one a frame, in loading order, and keeps for the whole
// run: later menus, the world map and the statistics wall find them in the texture cache.
// The wallpapers come first and are the ones loaded filtered.
inline constexpr int kPreloadCount = 36;
inline constexpr int kFilteredPreloads = 13;
inline constexpr std::array<const char*, kPreloadCount> kPreloadNames = {
    "Graphics\\wallpaper_0", "Graphics\\wallpaper_1", "Graphics\\wallpaper_2", "Graphics\\wallpaper_3",
    "Graphics\\wallpaper_4", "Graphics\\wallpaper_5", "Graphics\\wallpaper_6", "Graphics\\wallpaper_7",
    "Graphics\\wallpaper_8", "Graphics\\wallpaper_9", "Graphics\\wallpaper_10", "Graphics\\wallpaper_11",
    "Graphics\\wallpaper_12", "Graphics\\Shar_All.tga", "Graphics\\menu_select_name.jpg",
    "Graphics\\Main_menu_base.jpg", "Graphics\\elem_Universalball.tga", "Graphics\\menu_options_fon.jpg",
    "Graphics\\menu_hiscore.jpg", "Graphics\\Menu_upgrade.jpg", "Graphics\\elem_Lightball.tga",
    "Graphics\\Paint_Ball.tga", "Graphics\\menu_select_wall.jpg", "Graphics\\map_part_03.jpg",
    "Graphics\\map_part_02.jpg", "Graphics\\map_part_01.jpg", "Graphics\\elem_FreezeBall.tga",
    "Graphics\\elem_stop.tga", "Graphics\\elem_pricel.tga", "Graphics\\Big_menu_4_buttons.jpg",
    "Graphics\\elem_back.tga", "Graphics\\elem_Fireball.tga", "Graphics\\elem_PaintBall.tga",
    "Graphics\\elem_DestroyBall.tga", "Graphics\\shadow_balls.tga", "Graphics\\wall_statistika.jpg",
};
