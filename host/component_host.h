#pragma once

// The component host: each family of components (NF-e with its printers, mail, bank slip, devices) is one
// small class that owns its components and copies the chosen company's settings into them. Families are
// registered in one table (familias.cpp), so a new family is a new file and a row there; the host makes a
// family (with its components and printouts) the first time it is asked for, so that the start pays only for
// the families its screens use.

#include "data/tdm.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace RUVeNFeConversao {
enum class TDFeModeloDF : std::uint8_t;
}

namespace talvex::host {

class LeitorComponente;
struct FamiliaRegistrada;

// What a configuration reads: the settings file, the company's data, the document model (NF-e unless set)
// and, for the slips, the chosen bank account's row and a remittance layout that overrides the account's.
struct ContextoEmpresa {
    TCustomIniFile* Ini = nullptr;
    TEmpresaComponentes Empresa;
    RUVeNFeConversao::TDFeModeloDF ModeloDF{};
    const TDataSet* ContaBancaria = nullptr;
    QString LayoutCNAB;
};
// The context of a company: the settings file and the company's row.
ContextoEmpresa ContextoDe(TCustomIniFile& ini, const TDataSet& empresa);

using Passos = std::vector<std::function<void()>>;

class ComponentFamily {
public:
    virtual ~ComponentFamily() = default;
    virtual QString Nome() const = 0;
    // Reads the family's settings through the reader (which keeps the first error) and adds the steps that
    // apply them; nothing is applied here.
    virtual void Preparar(LeitorComponente& leitor, const ContextoEmpresa& contexto, Passos& passos) = 0;
    // The save steps of the company register after which the family takes the saved settings again.
    virtual QStringList Etapas() const { return {}; }
};

class ComponentHost {
public:
    // Makes no family yet: each is made on its first use (Familia), after the families it takes. The first
    // host made is the run's.
    ComponentHost();
    ~ComponentHost();
    ComponentHost(const ComponentHost&) = delete;
    ComponentHost& operator=(const ComponentHost&) = delete;

    // The family of a registered name, made on the first call; raises ERUVeException for a name the table
    // does not have.
    ComponentFamily& Familia(const QString& nome) const;
    template <class F> F& Familia() const { return static_cast<F&>(Familia(QString::fromLatin1(F::kNome))); }
    bool Tem(const QString& nome) const { return m_linhas.count(nome) != 0; }
    // Whether the family has been made already.
    bool Feita(const QString& nome) const { return m_porNome.count(nome) != 0; }
    // Every registered name, in the table's order.
    QStringList Nomes() const;
    // Runs for every family as it is made, and at once for those made already (handlers that a screen hangs
    // on components it does not need to make).
    void AoFazer(std::function<void(ComponentFamily&)> acao);

    // Copies the company's settings into the family: every setting is read first and nothing is applied
    // when one cannot be read (EConfiguracaoComponente).
    void Configurar(const QString& nome, const ContextoEmpresa& contexto);
    // After a save step of the company register: the families that take that step, each on its own.
    void AposEtapa(const QString& etapa, const ContextoEmpresa& contexto);

private:
    // Made families, in the order they were made (a family after the ones it takes).
    mutable std::vector<std::unique_ptr<ComponentFamily>> m_familias;
    mutable std::map<QString, ComponentFamily*> m_porNome;
    std::map<QString, const FamiliaRegistrada*> m_linhas;
    std::vector<std::function<void(ComponentFamily&)>> m_aoFazer;
};

// Copies the company's settings into one family: every setting is read first and nothing is applied when
// one cannot be read (EConfiguracaoComponente).
void ConfigurarFamilia(ComponentFamily& familia, const ContextoEmpresa& contexto);

// One row per family: its name and how it is made (a family may take the families of earlier rows).
struct FamiliaRegistrada {
    const char* nome;
    std::function<std::unique_ptr<ComponentFamily>(ComponentHost&)> criar;
};
const std::vector<FamiliaRegistrada>& FamiliasRegistradas();

} // namespace talvex::host

// The host of the run (null before it is made and after it is gone).
extern talvex::host::ComponentHost* componentes;

namespace talvex::host {

// The family of the run's host; null when the program made none.
template <class F> F* DaExecucao() {
    return componentes ? &componentes->Familia<F>() : nullptr;
}
// The run's host; raises ERUVeException when the program made none.
ComponentHost& HostDaExecucao();
// Configures the family of the run's host from the company's context and returns it.
template <class F> F& ConfigurarDaExecucao(const ContextoEmpresa& contexto) {
    ComponentHost& h = HostDaExecucao();
    h.Configurar(QString::fromLatin1(F::kNome), contexto);
    return h.Familia<F>();
}

} // namespace talvex::host
