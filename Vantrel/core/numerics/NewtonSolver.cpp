#include "core/numerics/NewtonSolver.h"

#include "core/errors/CheckedArithmetic.h"
#include "core/numerics/Functions.h"
#include "core/numerics/MatrixSolver.h"
#include "core/text/NumberText.h"
#include "core/errors/VtError.h"

#include <cmath>
#include <concepts>
#include <cstdio>
#include <exception>
#include <string>

namespace NewtonSolver {

namespace {

std::string fmt(double v) { return Macros::formatNumber(v); }

// "0.0000E+00": one digit, four decimals, signed exponent of at least two digits.
std::string E(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4E", v);
    return text;
}

class Log {
public:
    explicit Log(LineSink* sink) : m_sink(sink) {}
    void line(const std::string& text) const {
        if (m_sink) m_sink->writeLine(text);
    }
    /// A line with numbers in it: formatting them costs more than a solver step,
    /// so it is done only when there is a log to write to.
    template <std::invocable MakeText>
    void line(MakeText makeText) const {
        if (m_sink) m_sink->writeLine(makeText());
    }
    void vector(const char* name, const std::vector<double>& v, std::size_t n) const {
        if (!m_sink) return;
        for (std::size_t j = 0; j < n; ++j)
            m_sink->writeLine(std::string("    ") + name + "(" + std::to_string(j) + ") = " + fmt(v[j]));
    }

private:
    LineSink* m_sink;
};

std::size_t unknownCount(std::int32_t n, const std::vector<double>& X, const std::vector<double>& max_step,
                         const std::string& source) {
    if (n < 1 || X.size() < static_cast<std::size_t>(n) || max_step.size() < static_cast<std::size_t>(n))
        throw VtError(vtErrBadArgument, source, "The number of unknowns does not match the vectors given");
    return static_cast<std::size_t>(n);
}

// Step length that minimises the quadratic or cubic model of the residual
// norm along the step, from the last one or two trials.
double nextLambda(int k, double slope, double old_res, double res, double lambda, double lambda_last,
                  double res_last) {
    const std::string source = "findStep";
    if (k == 1) return checkedDivide(-slope, 2.0 * (res - old_res - slope), source);
    const double rhs1 = res - old_res - lambda * slope;
    const double rhs2 = res_last - old_res - lambda_last * slope;
    const double a = checkedDivide(rhs1 / (lambda * lambda) - rhs2 / (lambda_last * lambda_last),
                                   lambda - lambda_last, source);
    const double b = checkedDivide(-lambda_last * rhs1 / (lambda * lambda) + lambda * rhs2 / (lambda_last * lambda_last),
                                   lambda - lambda_last, source);
    if (std::fabs(a) < 1e-8) return checkedDivide(-slope, 2.0 * b, source);
    const double disc = b * b - 3.0 * a * slope;
    if (disc < 0.0) return 0.5 * lambda;
    if (b <= 0.0) return checkedDivide(-b + std::sqrt(disc), 3.0 * a, source);
    return checkedDivide(-slope, b + std::sqrt(disc), source);
}

}  // namespace

double maxabs_v(const std::vector<double>& v, std::int32_t n) {
    if (v.empty()) throw VtError(vtErrSubscriptOutOfRange, "maxabs_v", "The vector has no elements");
    double result = std::fabs(v[0]);
    for (std::int32_t i = 1; i < n; ++i) result = Functions::Max(result, std::fabs(v.at(static_cast<std::size_t>(i))));
    return result;
}

bool findStep(INewtonSystem& obj, std::int32_t n, const Matrix& /*fjac*/, std::vector<double>& residuals,
              double& old_res, std::vector<double>& X, std::vector<double>& dx, const std::vector<double>& G,
              const std::vector<double>& max_step, LineSink* debug_file) {
    const Log log(debug_file);
    try {
        const std::size_t count = unknownCount(n, X, max_step, "findStep");
        bool result = false;
        std::vector<double> new_x(count, 0.0);

        double min_sc = 1.0;
        for (std::size_t j = 0; j < count; ++j) {
            if (std::fabs(dx[j]) > max_step[j]) {
                const double sc = max_step[j] / std::fabs(dx[j]);
                if (sc < min_sc) min_sc = sc;
            }
        }
        if (min_sc < 1.0) {
            log.line([&] { return "    Scaling dx by " + fmt(min_sc); });
            for (std::size_t j = 0; j < count; ++j) dx[j] *= min_sc;
        }

        double slope = 0.0;
        for (std::size_t j = 0; j < count; ++j) slope += G[j] * dx[j];
        log.line([&] { return "    Slope = " + fmt(slope); });

        double res = 0.0;
        if (slope >= 0.0) {
            log.line([&] { return "    Slope (" + fmt(slope) + ") is >= 0, roundoff error"; });
        } else {
            double test = 0.0;
            for (std::size_t j = 0; j < count; ++j) {
                const double temp = std::fabs(dx[j]) / Functions::Max(std::fabs(X[j]), 1.0);
                if (temp > test) test = temp;
            }
            const double lambda_min = checkedDivide(1e-8, test, "findStep");
            double lambda = 0.9;  // never the full step
            double lambda_last = 0.0, res_last = 0.0;
            for (int k = 1; k <= 13; ++k) {
                for (std::size_t j = 0; j < count; ++j) new_x[j] = checkedResult(X[j] + lambda * dx[j], "findStep");
                log.line([&] { return "    FindStep Iteration = " + std::to_string(k); });
                log.line([&] { return "        lambda = " + fmt(lambda); });
                log.vector("    new_x", new_x, count);
                obj.setX(new_x);
                res = obj.calcResiduals(residuals);
                log.vector("residuals", residuals, count);
                const double criteria = old_res + 0.00001 * lambda * slope;
                log.line([&] {
                    return "    Residual Norm = " + fmt(res) + "(old_res = " + fmt(old_res) + " criteria = " +
                           fmt(criteria) + ")";
                });
                if (res <= criteria) {
                    result = true;
                    break;
                }
                if (lambda < lambda_min) break;
                double new_lambda = nextLambda(k, slope, old_res, res, lambda, lambda_last, res_last);
                if (new_lambda > 0.5 * lambda)
                    new_lambda = 0.5 * lambda;
                else if (new_lambda < 0.1 * lambda)
                    new_lambda = 0.1 * lambda;
                lambda_last = lambda;
                res_last = res;
                lambda = new_lambda;
            }
        }
        if (!result) {
            // Fallback: half of the (scaled) step, whether or not it helps.
            for (std::size_t j = 0; j < count; ++j) new_x[j] = checkedResult(X[j] + 0.5 * dx[j], "findStep");
            obj.setX(new_x);
            res = obj.calcResiduals(residuals);
        }
        old_res = res;
        for (std::size_t j = 0; j < count; ++j) X[j] = new_x[j];
        return result;
    } catch (const std::exception& e) {
        log.line(std::string("Error in Function NewtonSolver!findStep: ") + e.what());
        return false;
    }
}

bool solveSystem(INewtonSystem& obj, std::vector<double>& X, std::int32_t n, std::int32_t max_iter,
                 double res_tol, const std::vector<double>& max_step, LineSink* debug_file) {
    const Log log(debug_file);
    try {
        const double MIN_RES_CHANGE = res_tol / 1000.0;
        log.line("solveSystem");
        const std::size_t count = unknownCount(n, X, max_step, "solveSystem");
        Matrix fjac(count, count);
        std::vector<double> residuals(count, 0.0), dx(count, 0.0), G(count, 0.0);
        std::vector<double> oldxim1(count, 0.0), oldxim2(count, 0.0);
        double oldres_im1 = 1e10, oldres_im2 = 1e10;

        obj.setX(X);
        double res = obj.calcResiduals(residuals);
        // The first test looks at the largest residual, not at the norm.
        if (maxabs_v(residuals, n) < 0.01 * res_tol) {
            log.line("    Initial vector meets solution criteria");
            return true;
        }

        for (std::int32_t i = 0; i <= max_iter; ++i) {
            log.line([&] { return "Iteration = " + std::to_string(i); });
            log.vector("x", X, count);
            obj.calcDerivativeMatrix(fjac);
            for (std::size_t j = 0; j < count; ++j) {
                G[j] = 0.0;
                for (std::size_t k = 0; k < count; ++k) G[j] -= residuals[k] * fjac(k, j);
            }
            MatrixSolver::solveThree(fjac, residuals, dx);
            log.vector("G", G, count);
            log.vector("residuals", residuals, count);
            log.vector("dx", dx, count);

            findStep(obj, n, fjac, residuals, res, X, dx, G, max_step, debug_file);

            if (res < res_tol) {
                log.line("    SUCCESS! Residual meets specified tolerance.");
                return true;
            }
            // Progress is measured against the iteration two before this one.
            double diff = checkedDivide(std::fabs(res - oldres_im2), Functions::Max(res, oldres_im2), "solveSystem");
            log.line([&] {
                return "    Residual change = " + E(std::fabs(res - oldres_im2)) + ", % change = " + E(diff);
            });
            log.line([&] {
                return "        res = " + E(res) + ", oldres_im1 = " + E(oldres_im1) +
                       ", oldres_im2 = " + E(oldres_im2);
            });
            if (diff < MIN_RES_CHANGE) {
                log.line("    FAILURE! Insufficient progress on residual.");
                return false;
            }
            oldres_im2 = oldres_im1;
            oldres_im1 = res;

            diff = 0.0;
            double normx = 0.0;
            for (std::size_t j = 0; j < count; ++j) {
                diff += (oldxim2[j] - X[j]) * (oldxim2[j] - X[j]);
                normx += X[j] * X[j];
                oldxim2[j] = oldxim1[j];
                oldxim1[j] = X[j];
            }
            diff = std::sqrt(checkedDivide(diff, normx, "solveSystem"));
            if (diff < 1e-10) {
                log.line("    FAILURE! Too little movement of solution vector.");
                return false;
            }
        }
        log.line("    FAILURE! Did not converge.");
        return false;
    } catch (const std::exception& e) {
        log.line(std::string("Error in Function NewtonSolver!solveSystem: ") + e.what());
        return false;
    }
}

}  // namespace NewtonSolver
