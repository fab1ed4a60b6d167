// TPlayerScore and TPlayerLife: the counting score display and the heart bar.
#include "game/play/player_score.h"

PlayerScoreRef TPlayerScore::New()
{
    return std::make_shared<TPlayerScore>();
}

int32_t TPlayerScore::Remove()
{
    return 0;
}

int32_t TPlayerScore::LoadFont(const std::string&, int32_t, std::string_view, int32_t, int32_t)
{
    return 0;
}

int32_t TPlayerScore::SetFont(const FontRef&)
{
    return 0;
}

int32_t TPlayerScore::SetPosition(float, float, int32_t)
{
    return 0;
}

int32_t TPlayerScore::SetScoreStep(int32_t)
{
    return 0;
}

int32_t TPlayerScore::Reset()
{
    return 0;
}

int32_t TPlayerScore::AddScore(int32_t)
{
    return 0;
}

int32_t TPlayerScore::Value() const
{
    return 0;
}

int32_t TPlayerScore::AddCount(int32_t)
{
    return 0;
}

int32_t TPlayerScore::ScoreCount() const
{
    return 0;
}

int32_t TPlayerScore::Update()
{
    return 0;
}

int32_t TPlayerScore::UpdateText()
{
    return 0;
}

PlayerLifeRef TPlayerLife::New()
{
    return std::make_shared<TPlayerLife>();
}

int32_t TPlayerLife::SetPosition(float, float, int32_t)
{
    return 0;
}

int32_t TPlayerLife::Reset()
{
    return 0;
}

int32_t TPlayerLife::Remove()
{
    return 0;
}

int32_t TPlayerLife::SetLife(int32_t)
{
    return 0;
}

int32_t TPlayerLife::AddLife(int32_t)
{
    return 0;
}

int32_t TPlayerLife::AddLifeRounded(int32_t)
{
    return 0;
}
