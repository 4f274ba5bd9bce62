#include "host/component_host.h"

#include "host/leitor_componente.h"
#include "platform/base/eruve_exception.h"

talvex::host::ComponentHost* componentes = nullptr;

namespace talvex::host {

ComponentHost& HostDaExecucao() {
    if (!componentes)
        throw ERUVeException(QStringLiteral("Componentes não iniciados."));
    return *componentes;
}

ContextoEmpresa ContextoDe(TCustomIniFile& ini, const TDataSet& empresa) {
    ContextoEmpresa c;
    c.Ini = &ini;
    c.Empresa = EmpresaDaLinha(empresa);
    return c;
}

ComponentHost::ComponentHost() {
    if (!componentes)
        componentes = this;
    for (const FamiliaRegistrada& row : FamiliasRegistradas())
        m_linhas[QString::fromLatin1(row.nome)] = &row;
}

ComponentHost::~ComponentHost() {
    // A family is made after the families it takes (its row makes them first); it goes before them.
    while (!m_familias.empty())
        m_familias.pop_back();
    if (componentes == this)
        componentes = nullptr;
}

ComponentFamily& ComponentHost::Familia(const QString& nome) const {
    if (const auto it = m_porNome.find(nome); it != m_porNome.end())
        return *it->second;
    const auto linha = m_linhas.find(nome);
    if (linha == m_linhas.end())
        throw ERUVeException(QStringLiteral("Família de componentes não registrada: %1").arg(nome));
    // The row asks the host for the families it takes, which are made (and recorded) before this one.
    std::unique_ptr<ComponentFamily> f = linha->second->criar(const_cast<ComponentHost&>(*this));
    ComponentFamily& feita = *f;
    m_porNome[nome] = f.get();
    m_familias.push_back(std::move(f));
    for (const auto& acao : m_aoFazer)
        acao(feita);
    return feita;
}

QStringList ComponentHost::Nomes() const {
    QStringList out;
    for (const FamiliaRegistrada& row : FamiliasRegistradas())
        out << QString::fromLatin1(row.nome);
    return out;
}

void ComponentHost::AoFazer(std::function<void(ComponentFamily&)> acao) {
    m_aoFazer.push_back(std::move(acao));
    // A copy: the action may make other families, which grow the list.
    std::vector<ComponentFamily*> feitas;
    for (const auto& f : m_familias)
        feitas.push_back(f.get());
    for (ComponentFamily* f : feitas)
        m_aoFazer.back()(*f);
}

void ComponentHost::Configurar(const QString& nome, const ContextoEmpresa& contexto) {
    ConfigurarFamilia(Familia(nome), contexto);
}

void ConfigurarFamilia(ComponentFamily& familia, const ContextoEmpresa& contexto) {
    if (!contexto.Ini)
        throw ERUVeException(QStringLiteral("Sem arquivo de configuração para os componentes."));
    LeitorComponente leitor(*contexto.Ini);
    Passos passos;
    familia.Preparar(leitor, contexto, passos);
    leitor.conferir();
    for (const auto& p : passos)
        p();
}

void ComponentHost::AposEtapa(const QString& etapa, const ContextoEmpresa& contexto) {
    // Every family is asked, made or not, so that one made later starts from the saved settings too.
    for (const QString& nome : Nomes()) {
        ComponentFamily& f = Familia(nome);
        if (f.Etapas().contains(etapa))
            ConfigurarFamilia(f, contexto);
    }
}

} // namespace talvex::host
