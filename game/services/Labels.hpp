#pragma once

// Label keys of the screens' texts, as rows of assets/language-config.tsv. Look a key up
// with LanguageRepo::GetTextByLabel or put it on a LocalizedText. Theme names are their
// own labels (TitleEunm::ThemeName). A key here without a row shows an empty text.
namespace labels {

// Loading screen
inline constexpr const char* kLoading = "loading";

// Main menu
inline constexpr const char* kGameTitle = "game_title";
inline constexpr const char* kPlay = "play";
// The text holds a {0} for the number, so fetch it with LabelWithNumber; a plain lookup would
// return the braces as well.
inline constexpr const char* kLevel = "level";
inline constexpr const char* kLuckyWheel = "lucky_wheel";
inline constexpr const char* kFittingRoom = "fitting_room";
inline constexpr const char* kSpecialOffer = "special_offer";

// Match: gate choice and scores
inline constexpr const char* kTheme = "theme";
// The choose_ keys cover the same six kinds of piece as the slot_ keys of the fitting room, but in
// a different order, so do not pair the two groups by position.
inline constexpr const char* kChooseHead = "choose_head";
inline constexpr const char* kChooseTop = "choose_top";
inline constexpr const char* kChooseOutfit = "choose_outfit";
inline constexpr const char* kChooseBottom = "choose_bottom";
inline constexpr const char* kChooseShoes = "choose_shoes";
inline constexpr const char* kChooseAccessory = "choose_accessory";
inline constexpr const char* kYou = "you";
inline constexpr const char* kRival = "rival";
inline constexpr const char* kScore = "score";

// Score board
inline constexpr const char* kJudges = "judges";

// Showdown and skip
inline constexpr const char* kShowdown = "showdown";
inline constexpr const char* kWalkOn = "walk_on";
inline constexpr const char* kPunch = "punch";
inline constexpr const char* kKick = "kick";
inline constexpr const char* kFree = "free";
inline constexpr const char* kVideo = "video";
inline constexpr const char* kSkip = "skip";
inline constexpr const char* kSkipTitle = "skip_title";
inline constexpr const char* kTapToContinue = "tap_to_continue";

// Victory and defeat
inline constexpr const char* kWin = "win";
inline constexpr const char* kTrophies = "trophies";
inline constexpr const char* kDiamonds = "diamonds";
inline constexpr const char* kNextOutfit = "next_outfit";
inline constexpr const char* kClaim = "claim";
inline constexpr const char* kClaimX2 = "claim_x2";
// Labels are compared whole, so "next" does not pick up the "next_outfit" row.
inline constexpr const char* kNext = "next";
inline constexpr const char* kLose = "lose";
inline constexpr const char* kRetry = "retry";

// New piece popup
inline constexpr const char* kNewOutfit = "new_outfit";
inline constexpr const char* kUnlockFree = "unlock_free";
inline constexpr const char* kBuy = "buy";
inline constexpr const char* kNoThanks = "no_thanks";

// Lucky wheel and special offer
inline constexpr const char* kSpin = "spin";
inline constexpr const char* kSpinsToOutfit = "spins_to_outfit";
// The groups follow the screens, but all names share one namespace: a second kClose in another
// group would not compile. Two names with the same string would compile and read the same row.
inline constexpr const char* kClose = "close";

// A whole phrase with its own row; editing the "video" or "free" texts does not change it.
inline constexpr const char* kWatchVideoFree = "watch_video_free";

// The game's own house ads
inline constexpr const char* kAd = "ad_tag";
inline constexpr const char* kAdPitch = "ad_pitch";
inline constexpr const char* kAdRewardIn = "ad_reward_in";
inline constexpr const char* kAdRewardEarned = "ad_reward_earned";
inline constexpr const char* kAdCloseQuestion = "ad_close_question";
inline constexpr const char* kAdKeepWatching = "ad_keep_watching";

// Leaderboard and rename
inline constexpr const char* kLeaderboard = "leaderboard";
inline constexpr const char* kRank = "rank";
inline constexpr const char* kRename = "rename";
inline constexpr const char* kContinue = "continue";
inline constexpr const char* kEnterName = "enter_name";
inline constexpr const char* kOk = "ok";
inline constexpr const char* kCancel = "cancel";

// Fitting room
inline constexpr const char* kNoOutfits = "no_outfits";
// These strings are separate rows from the choose_ ones, so a piece's name here and its prompt in
// the match are translated independently.
inline constexpr const char* kSlotHead = "slot_head";
inline constexpr const char* kSlotTop = "slot_top";
inline constexpr const char* kSlotBottom = "slot_bottom";
inline constexpr const char* kSlotShoes = "slot_shoes";
inline constexpr const char* kSlotAccessory = "slot_accessory";
inline constexpr const char* kSlotOutfit = "slot_outfit";
inline constexpr const char* kNewBadge = "new_badge";
inline constexpr const char* kBack = "back";

// Rating prompt
inline constexpr const char* kRateTitle = "rate_title";
inline constexpr const char* kRateText = "rate_text";
inline constexpr const char* kRateYes = "rate_yes";
inline constexpr const char* kRateNo = "rate_no";

// Settings, pause and quitting
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kSoundEffects = "sound_effects";
inline constexpr const char* kMusic = "music";
inline constexpr const char* kLanguage = "language";
inline constexpr const char* kOn = "on";
inline constexpr const char* kOff = "off";
inline constexpr const char* kLanguageNote = "language_note";
inline constexpr const char* kPaused = "paused";
inline constexpr const char* kResume = "resume";
// The pause popup's legend of the keyboard's and the gamepad's controls.
inline constexpr const char* kControls = "controls";
inline constexpr const char* kControlsKeys = "controls_keys";
inline constexpr const char* kControlsPad = "controls_pad";
// The question and the "quit" text are two rows; each needs its own translation.
inline constexpr const char* kQuitAsk = "quit_ask";
inline constexpr const char* kQuit = "quit";

}  // namespace labels
