// Three-float vectors, bounds, 3-by-4 transforms, Euler angles and quaternions.
#include "mathlib.h"

#include <cmath>

// Computes rotations and transforms on plain float arrays, with products summed in double and
// rounded when stored. A matrix is three rows of four: columns 0 to 2 hold the rotation, column 3
// the translation. Euler angles become a matrix through kierto_trigosta or a quaternion through
// kvaternio_trigosta. Quaternions can be blended with QuaternionSlerp and turned into a matrix
// with QuaternionMatrix, and matrices are chained with R_ConcatTransforms or applied to vectors.
// No state is kept between calls; results go into arrays the caller owns.
static const double VERTAILUN_TOLERANSSI = 0.001;
static const double ASTE_RADIAANEIKSI = 0.017453292519943295;
static const double PII_D = 3.141592653589793;
static const float RAJAT_AUKI = 99999;
// Angles on a grid of 65536 steps per full turn.
static const double ASKELIA_ASTEESSA = 182.04444444444445;
// 360 / 65536, the inverse of the constant above; the two must change together.
static const double ASTEITA_ASKELEESSA = 0.0054931640625;
static const double SLERP_RAJA = 0.00000001;

double VectorLength(const vec3_t v) {
    double summa = 0;
    for (int i = 0; i < 3; i++) summa += (double)v[i] * v[i];
    return std::sqrt(summa);
}

int VectorCompare(const vec3_t v1, const vec3_t v2) {
    for (int i = 0; i < 3; i++) {
        const float ero = std::fabs(v1[i] - v2[i]);
        // The tolerance holds for each axis, not for the distance: points 0.0009 apart on all
        // three axes still match.
        if (ero > VERTAILUN_TOLERANSSI) return 0;
    }
    return 1;
}

float Q_rint(float in) {
    // Halves go upwards: 2.5 gives 3 and -2.5 gives -2.
    return (float)std::floor(in + 0.5);
}

void VectorMA(const vec3_t va, double scale, const vec3_t vb, vec3_t vc) {
    for (int i = 0; i < 3; i++) vc[i] = (float)(va[i] + scale * vb[i]);
}

// cross must not be v1 or v2, because its first elements are written before the inputs are last
// read.
void CrossProduct(const vec3_t v1, const vec3_t v2, vec3_t cross) {
    cross[0] = (float)((double)v1[1] * v2[2] - (double)v1[2] * v2[1]);
    cross[1] = (float)((double)v1[2] * v2[0] - (double)v1[0] * v2[2]);
    cross[2] = (float)((double)v1[0] * v2[1] - (double)v1[1] * v2[0]);
}

float _DotProduct(const vec3_t v1, const vec3_t v2) {
    return (float)((double)v1[0] * v2[0] + (double)v1[1] * v2[1] + (double)v1[2] * v2[2]);
}

void _VectorSubtract(const vec3_t va, const vec3_t vb, vec3_t out) {
    for (int i = 0; i < 3; i++) out[i] = va[i] - vb[i];
}

void _VectorAdd(const vec3_t va, const vec3_t vb, vec3_t out) {
    for (int i = 0; i < 3; i++) out[i] = va[i] + vb[i];
}

void _VectorCopy(const vec3_t in, vec3_t out) {
    for (int i = 0; i < 3; i++) out[i] = in[i];
}

void _VectorScale(const vec3_t v, float scale, vec3_t out) {
    for (int i = 0; i < 3; i++) out[i] = scale * v[i];
}

float VectorNormalize(vec3_t v) {
    const double pituus = VectorLength(v);
    // A zero vector has no direction: it stays as it is, and the returned 0 tells the caller so.
    if (pituus == 0) return 0;
    for (int i = 0; i < 3; i++) v[i] = (float)(v[i] / pituus);
    return (float)pituus;
}

void VectorInverse(vec3_t v) {
    for (int i = 0; i < 3; i++) v[i] = -v[i];
}

// The bounds start inside out, so the first point added becomes both minimum and maximum, provided
// its coordinates lie within ±99999.
void ClearBounds(vec3_t mins, vec3_t maxs) {
    for (int i = 0; i < 3; i++) {
        mins[i] = RAJAT_AUKI;
        maxs[i] = -RAJAT_AUKI;
    }
}

void AddPointToBounds(const vec3_t v, vec3_t mins, vec3_t maxs) {
    for (int i = 0; i < 3; i++) {
        const float arvo = v[i];
        if (arvo < mins[i]) mins[i] = arvo;
        // Not an else: after ClearBounds a first value of 5 has to set both mins and maxs.
        if (arvo > maxs[i]) maxs[i] = arvo;
    }
}

// Angles are rounded to float before their sine and cosine, and those to float after.
static void sini_ja_kosini(double kulma_rad, float *s, float *c) {
    const float kulma = (float)kulma_rad;
    *s = (float)std::sin((double)kulma);
    *c = (float)std::cos((double)kulma);
}

// The nine values of Rz·Ry·Rx; sy, cy turn about z, sp, cp about y and sr, cr about x.
static void kierto_trigosta(double sy, double cy, double sp, double cp, double sr, double cr, float r[3][3]) {
    r[0][0] = (float)(cp * cy);
    r[1][0] = (float)(cp * sy);
    r[2][0] = (float)(-sp);
    r[0][1] = (float)(sr * sp * cy - cr * sy);
    r[1][1] = (float)(sr * sp * sy + cr * cy);
    r[2][1] = (float)(sr * cp);
    r[0][2] = (float)(cr * sp * cy + sr * sy);
    r[1][2] = (float)(cr * sp * sy - sr * cy);
    r[2][2] = (float)(cr * cp);
}

// Euler angles in degrees.
static void kulmien_kierto(const vec3_t angles, float r[3][3]) {
    // The x turn acts on a vector first, then y, then z. Angles (0, 0, 90) take (1, 0, 0) to (0,
    // 1, 0), within rounding.
    float sy, cy, sp, cp, sr, cr;
    sini_ja_kosini(angles[2] * ASTE_RADIAANEIKSI, &sy, &cy);
    sini_ja_kosini(angles[1] * ASTE_RADIAANEIKSI, &sp, &cp);
    sini_ja_kosini(angles[0] * ASTE_RADIAANEIKSI, &sr, &cr);
    kierto_trigosta(sy, cy, sp, cp, sr, cr, r);
}

void AngleMatrix(const vec3_t angles, float matrix[3][4]) {
    float r[3][3];
    kulmien_kierto(angles, r);
    for (int rivi = 0; rivi < 3; rivi++) {
        for (int sarake = 0; sarake < 3; sarake++) matrix[rivi][sarake] = r[rivi][sarake];
        matrix[rivi][3] = 0;
    }
}

void AngleIMatrix(const vec3_t angles, float matrix[3][4]) {
    float r[3][3];
    kulmien_kierto(angles, r);
    for (int rivi = 0; rivi < 3; rivi++) {
        // Swapping rows and columns inverts a rotation, so this undoes AngleMatrix for the same
        // angles.
        for (int sarake = 0; sarake < 3; sarake++) matrix[rivi][sarake] = r[sarake][rivi];
        matrix[rivi][3] = 0;
    }
}

// The result applies in2 first and in1 after it. out must be a separate array, as both inputs are
// read throughout.
void R_ConcatTransforms(const float in1[3][4], const float in2[3][4], float out[3][4]) {
    for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 4; c++) {
            double summa =
                (double)in1[r][0] * in2[0][c] + (double)in1[r][1] * in2[1][c] + (double)in1[r][2] * in2[2][c];
            // The unstored bottom row counts as 0 0 0 1, so only the translation column picks up
            // in1's own offset.
            if (c == 3) summa += in1[r][3];
            out[r][c] = (float)summa;
        }
    }
}

// Ignores the translation, which suits directions; VectorTransform adds it for points. In all
// three functions out must not be in1.
void VectorRotate(const vec3_t in1, const float in2[3][4], vec3_t out) {
    for (int r = 0; r < 3; r++)
        out[r] =
            (float)((double)in2[r][0] * in1[0] + (double)in2[r][1] * in1[1] + (double)in2[r][2] * in1[2]);
}

// Reads in2 by columns, which undoes VectorRotate only while the matrix is a pure rotation without
// scaling.
void VectorIRotate(const vec3_t in1, const float in2[3][4], vec3_t out) {
    for (int r = 0; r < 3; r++)
        out[r] =
            (float)((double)in2[0][r] * in1[0] + (double)in2[1][r] * in1[1] + (double)in2[2][r] * in1[2]);
}

void VectorTransform(const vec3_t in1, const float in2[3][4], vec3_t out) {
    for (int r = 0; r < 3; r++)
        out[r] = (float)((double)in2[r][0] * in1[0] + (double)in2[r][1] * in1[1] +
                         (double)in2[r][2] * in1[2] + in2[r][3]);
}

// Takes sines and cosines of half angles, in the same turn order as kierto_trigosta. The order is
// x, y, z, w, so zero angles give (0, 0, 0, 1).
static void kvaternio_trigosta(double sy, double cy, double sp, double cp, double sr, double cr,
                               vec4_t quaternion) {
    quaternion[0] = (float)(sr * cp * cy - cr * sp * sy);
    quaternion[1] = (float)(cr * sp * cy + sr * cp * sy);
    quaternion[2] = (float)(cr * cp * sy - sr * sp * cy);
    quaternion[3] = (float)(cr * cp * cy + sr * sp * sy);
}

// Euler angles in radians; each half angle is rounded to float.
void AngleQuaternion(const vec3_t angles, vec4_t quaternion) {
    float sy, cy, sp, cp, sr, cr;
    sini_ja_kosini(angles[2] * 0.5, &sy, &cy);
    sini_ja_kosini(angles[1] * 0.5, &sp, &cp);
    sini_ja_kosini(angles[0] * 0.5, &sr, &cr);
    kvaternio_trigosta(sy, cy, sp, cp, sr, cr, quaternion);
}

// Column 3 is the caller's: only the rotation part is written.
void QuaternionMatrix(const vec4_t quaternion, float matrix[3][4]) {
    // Expects a unit quaternion; at any other length the result is no longer a pure rotation. (0,
    // 0, 0, 1) gives the identity.
    const double x = quaternion[0], y = quaternion[1], z = quaternion[2], w = quaternion[3];

    matrix[0][0] = (float)(1.0 - 2.0 * y * y - 2.0 * z * z);
    matrix[1][0] = (float)(2.0 * x * y + 2.0 * w * z);
    matrix[2][0] = (float)(2.0 * x * z - 2.0 * w * y);

    matrix[0][1] = (float)(2.0 * x * y - 2.0 * w * z);
    matrix[1][1] = (float)(1.0 - 2.0 * x * x - 2.0 * z * z);
    matrix[2][1] = (float)(2.0 * y * z + 2.0 * w * x);

    matrix[0][2] = (float)(2.0 * x * z + 2.0 * w * y);
    matrix[1][2] = (float)(2.0 * y * z - 2.0 * w * x);
    matrix[2][2] = (float)(1.0 - 2.0 * x * x - 2.0 * y * y);
}

// q and -q are the same rotation; q is flipped in the caller's array when that makes
// the path shorter, and the skeleton code keeps the flipped key.
void QuaternionSlerp(const vec4_t p, vec4_t q, float t, vec4_t qt) {
    // a and b are the squared distances from p to q and to -q; the nearer one is used.
    double a = 0, b = 0;
    for (int i = 0; i < 4; i++) {
        a += ((double)p[i] - q[i]) * ((double)p[i] - q[i]);
        b += ((double)p[i] + q[i]) * ((double)p[i] + q[i]);
    }
    if (a > b) {
        for (int i = 0; i < 4; i++) q[i] = -q[i];
    }

    double cosom = 0;
    for (int i = 0; i < 4; i++) cosom += (double)p[i] * q[i];

    double sclp, sclq;
    // After the flip the angle is at most about 90 degrees, so sinom nears zero only when p and q
    // almost coincide. Those cases, and a cosine rounded above 1 that acos could not take, go to
    // the linear mix.
    if ((1.0 - cosom) > SLERP_RAJA) {
        const double omega = std::acos(cosom);
        const double sinom = std::sin(omega);
        sclp = std::sin((1.0 - t) * omega) / sinom;
        sclq = std::sin(t * omega) / sinom;
    } else {
        sclp = 1.0 - t;
        sclq = t;
    }
    for (int i = 0; i < 4; i++) qt[i] = (float)(sclp * p[i] + sclq * q[i]);
}

// Pitch lands negated in angles[0] and yaw in angles[1], whereas AngleMatrix takes its z turn from
// angles[2]. (1, 0, 1) gives (-45, 0, 0), and a zero vector is treated as pointing straight down.
void VecToAngles(const vec3_t value1, vec3_t angles) {
    const float x = value1[0], y = value1[1], z = value1[2];
    float yaw, pitch;

    if (x == 0 && y == 0) {
        yaw = 0;
        pitch = z > 0 ? 90 : 270;
    } else {
        if (x != 0)
            yaw = (float)(std::atan2((double)y, (double)x) * 180 / PII_D);
        else
            yaw = y > 0 ? 90 : 270;
        // Brings atan2's negative half into 0 to 360: (1, -1, 0) gives -45, stored as 315.
        if (yaw < 0) yaw += 360;

        const float eteen = (float)std::sqrt((double)x * x + (double)y * y);
        pitch = (float)(std::atan2((double)z, (double)eteen) * 180 / PII_D);
        if (pitch < 0) pitch += 360;
    }

    angles[0] = -pitch;
    angles[1] = yaw;
    angles[2] = 0;
}

// Reducing modulo one full turn of steps first keeps the integer conversion defined for
// every finite angle and leaves the low 16 bits as they would be.
float AngleNormalize360(float angle) {
    const double askeleet = std::fmod(angle * ASKELIA_ASTEESSA, 65536.0);
    if (std::isnan(askeleet)) return NAN;
    // The mask wraps negatives: -90 is -16384 steps, masked to 49152, which gives 270. The cast
    // drops part steps, so -1 comes out as about 359.0002.
    return (float)(ASTEITA_ASKELEESSA * ((int)askeleet & 65535));
}
