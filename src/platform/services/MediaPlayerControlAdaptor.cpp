/*
 * Forwards each D-Bus call to the player, which sends the matching button code.
 */
#include "platform/services/MediaPlayerControlAdaptor.h"

#include "platform/services/MediaKeysPlayer.h"

MediaPlayerControlAdaptor::MediaPlayerControlAdaptor(MediaKeysPlayer *player)
    : QDBusAbstractAdaptor(player)
    , m_player(player)
{
}

void MediaPlayerControlAdaptor::Next()
{
    m_player->next();
}

void MediaPlayerControlAdaptor::Previous()
{
    m_player->previous();
}

void MediaPlayerControlAdaptor::PlayPause()
{
    m_player->playPause();
}

// Play, Pause and Stop all act as the one play button: the status reads "Stopped" throughout, so
// there is no playing state to tell them apart.
void MediaPlayerControlAdaptor::Play()
{
    m_player->playPause();
}

void MediaPlayerControlAdaptor::Pause()
{
    m_player->playPause();
}

void MediaPlayerControlAdaptor::Stop()
{
    m_player->playPause();
}

#include "moc_MediaPlayerControlAdaptor.cpp"
