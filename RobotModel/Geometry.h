#ifndef ROBOTMODEL_GEOMETRY_H
#define ROBOTMODEL_GEOMETRY_H

#include "Math/Matrix.h"
#include "Math/Vector2f.h"
#include "Math/Vector3f.h"

// Stateless rotation and planar helpers shared by the robot model, the
// localisation and the obstacle hulls. Angles are radians unless the name
// says degrees; the planar functions taking Vector3f use only x and y.

// Rotation by q about the unit axis a (translation zero).
Matrix Rodrigues(const Vector3f& a, float q);
// Rotation vector (axis times angle) of the rotation part of R; zero for the
// identity and for matrices whose trace is out of range.
Vector3f RotToOmega(const Matrix& R);
// Whether the rotation part equals the identity within 0.001 per element.
bool IsRi(const Matrix& R);
// Inverts the 3x3 part in place and zeroes the translation. A (nearly)
// singular matrix is left unchanged and the result is false.
bool InverseMatrix(Matrix& M);
// Rotation turning the direction u onto the direction v, about their common
// normal (about some perpendicular axis when they are opposite).
Matrix RotationMatrixFrom2Vec(Vector3f u, Vector3f v);

float GetMatrixRotateXRad(const Matrix& M);
float GetMatrixRotateYRad(const Matrix& M);
float GetMatrixRotateZRad(const Matrix& M);
float GetVector2fAngleDeg(const Vector2f& v);
// (len cos ang, len sin ang, 0).
Vector3f GetVectorFromLengthAndAngle(float len, float ang);

// Cross and dot product of a - o and b - o.
float Cross(const Vector2f& o, const Vector2f& a, const Vector2f& b);
float Dot(const Vector2f& o, const Vector2f& a, const Vector2f& b);
// Signed distance of p from the line a->b (positive on the left); foot
// receives the foot of the perpendicular.
float DistanceToLine(const Vector2f& p, const Vector2f& a, const Vector2f& b, Vector2f& foot);
// Signed length of the projection of p - a on the direction a->b.
float GetProjectionDistance(const Vector2f& p, const Vector2f& a, const Vector2f& b);
// Whether p lies strictly between a and b inside the corridor of half-width
// `width` around the line a->b.
bool IsObjectInTheWay(const Vector2f& p, const Vector2f& a, const Vector2f& b, float width);
// Distance between a and b in the x-y plane.
float PlanarDistance(const Vector3f& a, const Vector3f& b);
// Planar distance from p to the segment a-b.
float DisPointToSeg(Vector3f& p, Vector3f& a, Vector3f& b);
// Planar distance between the segments a-b and c-d, assuming they do not cross.
float DisPallSeg(Vector3f& a, Vector3f& b, Vector3f& c, Vector3f& d);
// Whether the planar segments a-b and c-d cross. Touching at an end point
// with the other end off the line is no crossing; collinear segments cross.
bool SegmentCross(Vector3f a, Vector3f b, Vector3f c, Vector3f d);

#endif
