#include "outcomeintegrands.h"

#include <cmath>

OutcomeIntegrands::OutcomeIntegrands(std::vector<const Distribution *> distributions,
                                     std::vector<int> counts, double lowestBid)
    : m_dist(std::move(distributions))
    , m_count(std::move(counts))
    , m_lowestBid(lowestBid)
    , m_logH(m_dist.size())
{
}

double OutcomeIntegrands::beatOthers(std::size_t i, const std::vector<double> &logH) const
{
    // Written without dividing so that H_i = 0 at the lowest bid stays finite.
    double sum = 0;
    for (std::size_t j = 0; j < m_count.size(); ++j) {
        const int times = j == i ? m_count[j] - 1 : m_count[j];
        if (times > 0)
            sum += times * logH[j];
    }
    return std::exp(sum);
}

void OutcomeIntegrands::evaluate(double t, const std::vector<double> &phi,
                                 const std::vector<double> &above, const std::vector<double> &rate,
                                 const std::vector<double> &slope, double *out)
{
    const std::size_t k = m_dist.size();
    const double b = m_lowestBid + t;
    double logG = 0;
    for (std::size_t i = 0; i < k; ++i) {
        m_logH[i] = m_dist[i]->logCdfAbove(above[i]);
        logG += m_count[i] * m_logH[i];
    }
    const double g = std::exp(logG);
    double value = 0;
    double efficiency = 0;
    for (std::size_t i = 0; i < k; ++i) {
        out[i] = g * rate[i];
        out[k + i] = b * g * rate[i];
        out[2 * k + i] = -std::expm1(m_logH[i]) * beatOthers(i, m_logH) * slope[i];
        value += m_count[i] * phi[i] * g * rate[i];
        if (rate[i] == 0)
            continue;
        // The winner from group i has the highest value when every other value lies below his:
        // a rival of group j who bids below b has a value below phi_j, so F_j(min(phi_j, phi_i)).
        double logBelow = 0;
        for (std::size_t j = 0; j < k; ++j) {
            logBelow += m_count[j]
                * (j == i || phi[j] <= phi[i]
                       ? m_logH[j]
                       : m_dist[j]->logCdfAbove(above[j] - (phi[j] - phi[i])));
        }
        efficiency += m_count[i] * rate[i] * std::exp(logBelow);
    }
    out[3 * k] = value;
    out[3 * k + 1] = efficiency;
}
