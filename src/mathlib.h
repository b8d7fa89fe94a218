// Three-float vectors, 3-by-4 transforms (rotation in columns 0-2, translation in column 3) and quaternions.
#ifndef QUINDO_MATHLIB_H
#define QUINDO_MATHLIB_H

// Declares the vector, matrix and quaternion routines that the skeleton and drawing code work
// with. The vector types are plain arrays, which decay to pointers as parameters, so a result is
// written into storage the caller owns.
typedef float vec3_t[3];
typedef float vec4_t[4];

double VectorLength(const vec3_t v);
int VectorCompare(const vec3_t v1, const vec3_t v2);
float Q_rint(float in);
void VectorMA(const vec3_t va, double scale, const vec3_t vb, vec3_t vc);
void CrossProduct(const vec3_t v1, const vec3_t v2, vec3_t cross);
float _DotProduct(const vec3_t v1, const vec3_t v2);
void _VectorSubtract(const vec3_t va, const vec3_t vb, vec3_t out);
void _VectorAdd(const vec3_t va, const vec3_t vb, vec3_t out);
void _VectorCopy(const vec3_t in, vec3_t out);
void _VectorScale(const vec3_t v, float scale, vec3_t out);
float VectorNormalize(vec3_t v);
void VectorInverse(vec3_t v);
void ClearBounds(vec3_t mins, vec3_t maxs);
void AddPointToBounds(const vec3_t v, vec3_t mins, vec3_t maxs);

// The skeleton code converts its radians to degrees before this call.
void AngleMatrix(const vec3_t angles, float matrix[3][4]);
void AngleIMatrix(const vec3_t angles, float matrix[3][4]);
// Pose code passes the parent's matrix as in1 and the child's as in2.
void R_ConcatTransforms(const float in1[3][4], const float in2[3][4], float out[3][4]);
void VectorRotate(const vec3_t in1, const float in2[3][4], vec3_t out);
void VectorIRotate(const vec3_t in1, const float in2[3][4], vec3_t out);
void VectorTransform(const vec3_t in1, const float in2[3][4], vec3_t out);
// Key angles arrive here in radians, unconverted, unlike those for AngleMatrix.
void AngleQuaternion(const vec3_t angles, vec4_t quaternion);
void QuaternionMatrix(const vec4_t quaternion, float matrix[3][4]);
// Unlike p, q is not const, so don't count on it keeping its value.
void QuaternionSlerp(const vec4_t p, vec4_t q, float t, vec4_t qt);
void VecToAngles(const vec3_t value1, vec3_t angles);
float AngleNormalize360(float angle);

#endif
