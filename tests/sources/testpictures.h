#pragma once

#include <QByteArray>
#include <QString>

// Picture files for the sources' tests, made in memory: each seed gives other pixels.
QByteArray TestPng(int width, int height, int seed);
QByteArray TestJpeg(int width, int height, int seed);
// A small PNG that declares a picture far larger than any decoder accepts.
QByteArray PngBomb();
