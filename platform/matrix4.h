#pragma once

#include <cmath>

// A 4x4 float matrix for row vectors (p' = p * M), the convention the game's transform maths is
// written in: a chain A * B applies A first. m[row][col]; translation sits in row 3.
struct Matrix4 {
    float m[4][4];

    static Matrix4 Identity()
    {
        Matrix4 r{};
        for (int i = 0; i < 4; ++i)
            r.m[i][i] = 1.0f;
        return r;
    }
    static Matrix4 Scaling(float x, float y, float z)
    {
        Matrix4 r = Identity();
        r.m[0][0] = x;
        r.m[1][1] = y;
        r.m[2][2] = z;
        return r;
    }
    static Matrix4 Translation(float x, float y, float z)
    {
        Matrix4 r = Identity();
        r.m[3][0] = x;
        r.m[3][1] = y;
        r.m[3][2] = z;
        return r;
    }
    // Counter-clockwise in a y-up frame for a positive angle.
    static Matrix4 RotationZ(float angle)
    {
        Matrix4 r = Identity();
        const float c = std::cos(angle), s = std::sin(angle);
        r.m[0][0] = c;
        r.m[0][1] = s;
        r.m[1][0] = -s;
        r.m[1][1] = c;
        return r;
    }
    // Off-centre orthographic projection (left-handed, depth mapped to 0..1).
    static Matrix4 OrthoOffCenter(float left, float right, float bottom, float top, float zn, float zf)
    {
        Matrix4 r = Identity();
        r.m[0][0] = 2.0f / (right - left);
        r.m[1][1] = 2.0f / (top - bottom);
        r.m[2][2] = 1.0f / (zf - zn);
        r.m[3][0] = (left + right) / (left - right);
        r.m[3][1] = (top + bottom) / (bottom - top);
        r.m[3][2] = zn / (zn - zf);
        return r;
    }

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b)
    {
        Matrix4 r{};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                for (int k = 0; k < 4; ++k)
                    r.m[i][j] += a.m[i][k] * b.m[k][j];
        return r;
    }
    friend bool operator==(const Matrix4& a, const Matrix4& b)
    {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (a.m[i][j] != b.m[i][j])
                    return false;
        return true;
    }
};
