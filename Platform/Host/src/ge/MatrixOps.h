// Square-matrix routines shared by the 2D and 3D matrices.
#pragma once

#include <cmath>
#include <utility>

namespace gemath {

// Gauss-Jordan inversion with partial pivoting of an N x N matrix. False,
// leaving inv alone, when a pivot falls to relTol times the largest entry.
template <int N>
bool invertSquare(const double (&m)[N][N], double (&inv)[N][N], double relTol) {
  double a[N][N], r[N][N];
  double big = 0.0;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      a[i][j] = m[i][j];
      r[i][j] = i == j ? 1.0 : 0.0;
      big = std::fmax(big, std::fabs(m[i][j]));
    }
  if (big == 0.0) return false;
  for (int c = 0; c < N; ++c) {
    int p = c;
    for (int i = c + 1; i < N; ++i)
      if (std::fabs(a[i][c]) > std::fabs(a[p][c])) p = i;
    if (std::fabs(a[p][c]) <= relTol * big) return false;
    if (p != c)
      for (int j = 0; j < N; ++j) {
        std::swap(a[p][j], a[c][j]);
        std::swap(r[p][j], r[c][j]);
      }
    const double d = a[c][c];
    for (int j = 0; j < N; ++j) {
      a[c][j] /= d;
      r[c][j] /= d;
    }
    for (int i = 0; i < N; ++i) {
      if (i == c || a[i][c] == 0.0) continue;
      const double f = a[i][c];
      for (int j = 0; j < N; ++j) {
        a[i][j] -= f * a[c][j];
        r[i][j] -= f * r[c][j];
      }
    }
  }
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) inv[i][j] = r[i][j];
  return true;
}

// Determinant by elimination with partial pivoting.
template <int N>
double determinant(const double (&m)[N][N]) {
  double a[N][N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) a[i][j] = m[i][j];
  double det = 1.0;
  for (int c = 0; c < N; ++c) {
    int p = c;
    for (int i = c + 1; i < N; ++i)
      if (std::fabs(a[i][c]) > std::fabs(a[p][c])) p = i;
    if (a[p][c] == 0.0) return 0.0;
    if (p != c) {
      for (int j = 0; j < N; ++j) std::swap(a[p][j], a[c][j]);
      det = -det;
    }
    det *= a[c][c];
    for (int i = c + 1; i < N; ++i) {
      const double f = a[i][c] / a[c][c];
      for (int j = c; j < N; ++j) a[i][j] -= f * a[c][j];
    }
  }
  return det;
}

template <int N>
void multiply(const double (&a)[N][N], const double (&b)[N][N], double (&out)[N][N]) {
  double r[N][N];
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      double s = 0.0;
      for (int k = 0; k < N; ++k) s += a[i][k] * b[k][j];
      r[i][j] = s;
    }
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) out[i][j] = r[i][j];
}

// Relative pivot limit below which a matrix counts as singular.
constexpr double kSingularRelTol = 1e-14;

}  // namespace gemath
