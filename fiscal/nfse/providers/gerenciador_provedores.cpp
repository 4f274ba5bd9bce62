#include "fiscal/nfse/providers/gerenciador_provedores.h"

#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <QFileInfo>

#include <QHash>
#include <iterator>
#include <mutex>
#include <vector>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse::providers;

namespace {

class Registro : public RegistroProvedores {
public:
    void Registrar(const QString& classe, FabricaProvedor fabrica) override {
        fabricas.insert(classe, std::move(fabrica));
    }
    QHash<QString, FabricaProvedor> fabricas;
};

struct Estado {
    std::mutex m;
    Registro internos;
    bool internosProntos = false;
    Registro adicionados;
    std::vector<RegraProvedor> regras;

    const Registro& prontos() {
        if (!internosProntos) {
            for (FuncaoRegistro f : registrosInternos())
                f(internos);
            internosProntos = true;
        }
        return internos;
    }
};

#define TALVEX_NFSE_NOME_VALOR(nome) "pro" #nome,
constexpr const char* kValores[] = {TALVEX_NFSE_PROVEDORES(TALVEX_NFSE_NOME_VALOR)};
#undef TALVEX_NFSE_NOME_VALOR

QString nomeDoValor(TnfseProvedor p) {
    const auto i = std::size_t(p);
    return i < std::size(kValores) ? QString::fromLatin1(kValores[i]) : QString::number(int(p));
}

Estado& estado() {
    static Estado e;
    return e;
}

} // namespace

QString TRUVeNFSeXProviderManager::NomeClasse(TnfseProvedor AProvedor, TVersaoNFSe AVersao,
                                              bool AAPIPropria) {
    Estado& e = estado();
    std::lock_guard lock(e.m);
    for (const RegraProvedor& r : e.regras)
        if (r.atende(AProvedor, AVersao, AAPIPropria))
            return r.classe;
    for (const RegraProvedor& r : regrasInternas())
        if (r.atende(AProvedor, AVersao, AAPIPropria))
            return r.classe;
    return QString();
}

bool TRUVeNFSeXProviderManager::ClasseRegistrada(const QString& AClasse) {
    Estado& e = estado();
    std::lock_guard lock(e.m);
    return e.adicionados.fabricas.contains(AClasse) || e.prontos().fabricas.contains(AClasse);
}

QStringList TRUVeNFSeXProviderManager::ClassesRegistradas() {
    Estado& e = estado();
    std::lock_guard lock(e.m);
    QStringList adicionadas = e.adicionados.fabricas.keys();
    adicionadas.sort();
    QStringList internas = e.prontos().fabricas.keys();
    internas.sort();
    for (const QString& c : internas)
        if (!adicionadas.contains(c))
            adicionadas << c;
    return adicionadas;
}

talvex::nfse::IRUVeNFSeXProviderPtr TRUVeNFSeXProviderManager::GetProvider(TRUVeNFSeX& ARUVeNFSe) {
    const TGeralConfNFSe& g = ARUVeNFSe.Configuracoes().Geral();
    const QString classe = NomeClasse(g.Provedor, g.Versao(), g.APIPropria());
    if (classe.isEmpty()) {
        // No class serves this system at this version: the log says so, naming both.
        bool tratado = false;
        ARUVeNFSe.FazerLog(MotivoSemProvedor(g.Provedor, g.Versao(), g.APIPropria()), tratado);
        return nullptr;
    }
    FabricaProvedor fabrica;
    {
        Estado& e = estado();
        std::lock_guard lock(e.m);
        auto it = e.adicionados.fabricas.constFind(classe);
        if (it != e.adicionados.fabricas.constEnd()) {
            fabrica = it.value();
        } else {
            const Registro& r = e.prontos();
            auto jt = r.fabricas.constFind(classe);
            if (jt != r.fabricas.constEnd())
                fabrica = jt.value();
        }
    }
    if (!fabrica) {
        bool tratado = false;
        ARUVeNFSe.FazerLog(MotivoSemProvedor(g.Provedor, g.Versao(), g.APIPropria()), tratado);
        return nullptr;
    }
    // Made outside the lock: a provider's constructor may ask the manager again.
    return fabrica(ARUVeNFSe);
}

QString TRUVeNFSeXProviderManager::AvisoEsquemas(TRUVeNFSeX& ARUVeNFSe) {
    const talvex::nfse::IRUVeNFSeXProviderPtr p = ARUVeNFSe.Provider();
    if (!p)
        return QString();
    const talvex::nfse::TConfigSchemas& s = p->GetConfigSchemas();
    if (!s.Aviso.isEmpty())
        return s.Aviso;
    if (!s.Validar)
        return QString();
    const TConfiguracoesNFSe& c = ARUVeNFSe.Configuracoes();
    QString pasta = c.Geral().MontarPathSchema ? p->GetSchemaPath() : c.Arquivos().PathSchemas();
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    // The emission's message: the one every city of the provider sends first.
    for (const QString& nome : {s.Recepcionar, s.RecepcionarSincrono, s.GerarNFSe}) {
        if (nome.isEmpty() || nome == QLatin1String("***"))
            continue;
        if (QFileInfo(pasta + nome).isFile())
            return QString();
        return QStringLiteral("O pacote de schemas do provedor %1 (versão %2) não é distribuído com o "
                              "programa: falta o arquivo %3 em %4. Sem ele nenhuma NFS-e é enviada; "
                              "coloque nessa pasta o pacote que o sistema da cidade publica.")
            .arg(c.Geral().xProvedor(), VersaoNFSeParaTexto(c.Geral().Versao()), nome, pasta);
    }
    return QString();
}

QString TRUVeNFSeXProviderManager::AvisoEsquemasDaCidade(int ACodigoMunicipio, const QString& APastaSchemas) {
    if (ACodigoMunicipio <= 0)
        return QString();
    TRUVeNFSeX x(&TRUVeNFSeXProviderManager::GetProvider);
    if (!APastaSchemas.isEmpty())
        x.Configuracoes().Arquivos().SetPathSchemas(APastaSchemas);
    try {
        x.Configuracoes().Geral().SetCodigoMunicipio(ACodigoMunicipio);
        if (!x.SetProvider())
            return QString();
    } catch (const std::exception&) {
        // A city the table cannot set up is named by the settings' own checks, not here.
        return QString();
    }
    return AvisoEsquemas(x);
}

QString TRUVeNFSeXProviderManager::MotivoSemProvedor(TnfseProvedor AProvedor, TVersaoNFSe AVersao,
                                                     bool AAPIPropria) {
    const QString sistema = nomeDoValor(AProvedor);
    const QString versao = VersaoNFSeParaTexto(AVersao);
    const QString api = AAPIPropria ? QStringLiteral(" com API própria") : QString();
    const QString classe = NomeClasse(AProvedor, AVersao, AAPIPropria);
    if (classe.isEmpty())
        return QStringLiteral(
                   "Nenhum provedor atende o sistema %1 na versão %2 do leiaute%3. Confira o provedor "
                   "e a versão da cidade na tabela de cidades.")
            .arg(sistema, versao, api);
    if (ClasseRegistrada(classe))
        return QString();
    QString familia;
    for (const ClasseProvedor& c : classesInternas())
        if (classe == QLatin1String(c.classe))
            familia = QStringLiteral(" (família %1)").arg(QLatin1String(c.familia));
    return QStringLiteral(
               "O sistema %1, versão %2 do leiaute%3, é atendido pela classe %4%5, que ainda não faz "
               "parte desta versão do programa: não há provedor para a cidade.")
        .arg(sistema, versao, api, classe, familia);
}

void TRUVeNFSeXProviderManager::AdicionarRegra(const RegraProvedor& ARegra) {
    Estado& e = estado();
    std::lock_guard lock(e.m);
    e.regras.push_back(ARegra);
}

void TRUVeNFSeXProviderManager::Registrar(const QString& AClasse, FabricaProvedor AFabrica) {
    Estado& e = estado();
    std::lock_guard lock(e.m);
    e.adicionados.Registrar(AClasse, std::move(AFabrica));
}

void TRUVeNFSeXProviderManager::Registrar(FuncaoRegistro AFuncao) {
    Estado& e = estado();
    std::lock_guard lock(e.m);
    AFuncao(e.adicionados);
}

void TRUVeNFSeXProviderManager::LimparAdicionados() {
    Estado& e = estado();
    std::lock_guard lock(e.m);
    e.regras.clear();
    e.adicionados.fabricas.clear();
}
