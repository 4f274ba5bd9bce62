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

ContextoEmpresa ContextoDoModulo(Tdm& dm) {
    ContextoEmpresa c;
    c.Ini = dm.Ini.get();
    c.Empresa = dm.EmpresaAtual();
    return c;
}

ComponentHost::ComponentHost() {
    if (!componentes)
        componentes = this;
    for (const FamiliaRegistrada& row : FamiliasRegistradas()) {
        std::unique_ptr<ComponentFamily> f = row.criar(*this);
        m_porNome[QString::fromLatin1(row.nome)] = f.get();
        m_familias.push_back(std::move(f));
    }
}

ComponentHost::~ComponentHost() {
    // Later families hold components of earlier ones; they go first.
    while (!m_familias.empty())
        m_familias.pop_back();
    if (componentes == this)
        componentes = nullptr;
}

ComponentFamily& ComponentHost::Familia(const QString& nome) const {
    const auto it = m_porNome.find(nome);
    if (it == m_porNome.end())
        throw ERUVeException(QStringLiteral("Família de componentes não registrada: %1").arg(nome));
    return *it->second;
}

QStringList ComponentHost::Nomes() const {
    QStringList out;
    for (const auto& f : m_familias)
        out << f->Nome();
    return out;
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
    for (const auto& f : m_familias)
        if (f->Etapas().contains(etapa))
            Configurar(f->Nome(), contexto);
}

} // namespace talvex::host
