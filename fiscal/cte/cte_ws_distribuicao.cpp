/*
 * Turns each document or event the national distribution returns into a file name and a folder.
 * TratarResposta has the base read the answer and then passes guardarDocumentos a set of rules,
 * whose callbacks lead back to nomeArquivoDistribuicao for the name, GerarPathDistribuicao for the
 * folder and the Salvar setting for whether to write. The free sending class at the end adds only
 * its identity to its base.
 */
#include "fiscal/cte/cte_ws_distribuicao.h"

#include "fiscal/cte/campos_ide.h"
#include "fiscal/cte/campos_impostos.h"
#include "fiscal/cte/campos_partes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/dfe/distdfe_arquivos.h"
#include "fiscal/dfe/resposta_soap.h"
#include "platform/xml/xml_util.h"

using namespace RUVeCTeConversao;

namespace {

// What the distribution reads of a full document of the family for its summary.
constexpr talvex::dfe::campos::DocumentoDistribuido kDocumentoDistribuido{
    &talvex::cte::campos::ide::dhEmi,
    nullptr,
    nullptr,
    &talvex::cte::campos::emitente::CNPJ,
    &talvex::cte::campos::emitente::CPF,
    &talvex::cte::campos::emitente::xNome,
    &talvex::cte::campos::emitente::IE,
    nullptr,
    &talvex::cte::campos::vPrest::vTPrest};

// True for full processed documents, false for events and for other schemas. The name rule and
// esperaNome both use it, so a schema added here is named and expected together.
bool documentoDaFamilia(TSchemaDFe s) {
    return s == TSchemaDFe::schprocCTe || s == TSchemaDFe::schprocCTeOS || s == TSchemaDFe::schprocGTVe ||
           s == TSchemaDFe::schprocCTeSimp;
}

} // namespace

namespace talvex::cte {

QString nomeArquivoDistribuicao(const TdocZipCollectionItem& AItem) {
    if (documentoDaFamilia(AItem.schema)) {
        const QString chave = AItem.resDFe.chDFe.trimmed();
        // The key is trimmed before the test, and one that fails it yields an empty name, not a
        // file under a malformed key.
        return talvex::dfe::chaveDe44(chave) ? chave + QStringLiteral("-cte.xml") : QString();
    }
    if (AItem.schema == TSchemaDFe::schprocEventoCTe) {
        const QString id = talvex::dfe::digitosDoIdEvento(AItem.procEvento.Id, 53);
        return id.isEmpty() ? QString() : id + QStringLiteral("-procEventoCTe.xml");
    }
    return QString();
}

} // namespace talvex::cte

// The base constructor runs before chCTe is constructed, so it may bind to that member but must
// not read it.
TCTeDistribuicaoDFe::TCTeDistribuicaoDFe(TRUVeCTe* AOwner)
    : ServicoDeDistribuicao(
          AOwner,
          Identidade{"TCTeDistribuicaoDFe", TStatusRUVeCTe::stCTeDistDFeInt, TLayOutCTe::LayCTeDistDFeInt},
          QStringLiteral("CTe"), kDocumentoDistribuido, chCTe, "cteDistDFeInteresse") {}

TCTeDistribuicaoDFe::~TCTeDistribuicaoDFe() = default;

void TCTeDistribuicaoDFe::DefinirURL() {
    // The national environment answers for every state.
    LerEndereco(ConfiguracoesDaFamilia().Geral().ModeloDF(), QStringLiteral("AN"),
                VersaoCTeToDbl(VersaoDF()));
}

QString TCTeDistribuicaoDFe::GerarPathDistribuicao(const TdocZipCollectionItem& AItem) {
    TArquivosConfCTe& arq = ConfiguracoesDaFamilia().Arquivos();
    QDateTime data = QDateTime::currentDateTime();
    // Without EmissaoPathCTe the folder follows the day of download. With it the issue date
    // decides, and an item that has no valid one, such as an event, falls back to the event's
    // date.
    if (arq.EmissaoPathCTe)
        data = AItem.resDFe.dhEmi.isValid() ? AItem.resDFe.dhEmi : AItem.procEvento.dhEvento;
    const TresDFe& res = AItem.resDFe;
    // An event's folder also depends on its type and takes the CNPJ from the event itself, while
    // name and IE still come from resDFe.
    if (AItem.schema == TSchemaDFe::schprocEventoCTe)
        return arq.GetPathDownloadEvento(AItem.procEvento.tpEvento, res.xNome, AItem.procEvento.CNPJ, res.IE,
                                         data);
    return arq.GetPathDownload(res.xNome, res.CNPJCPF, res.IE, data);
}

bool TCTeDistribuicaoDFe::TratarResposta() {
    // An unreadable answer throws before the saving rules are built, so no file is written from
    // it.
    if (!lerDistribuicao({QStringLiteral("cteDistDFeInteresseResult")}))
        throw ERUVeDFeException(QStringLiteral("Não foi possível ler a resposta da distribuição de DF-e: ") +
                                FretDistDFeInt->ErroLeitura() +
                                QStringLiteral(" Nenhum documento desta resposta foi salvo."));
    TArquivosConfCTe& arq = ConfiguracoesDaFamilia().Arquivos();
    talvex::dfe::DistribuicaoArquivos regras;
    regras.nome = talvex::cte::nomeArquivoDistribuicao;
    // For schemas outside this test an empty name is the normal result, not a failure.
    regras.esperaNome = [](const TdocZipCollectionItem& i) {
        return documentoDaFamilia(i.schema) || i.schema == TSchemaDFe::schprocEventoCTe;
    };
    regras.pasta = [this](const TdocZipCollectionItem& i) { return GerarPathDistribuicao(i); };
    // A distributed event is saved with the documents, whatever SalvarEvento says.
    regras.grava = [&arq](const TdocZipCollectionItem&) { return arq.Salvar; };
    return guardarDocumentos(regras);
}

TCTeEnvioWebService::TCTeEnvioWebService(TRUVeCTe* AOwner)
    : EnvioLivre(AOwner, {"TCTeEnvioWebService", TStatusRUVeCTe::stCTeEnvioWebService,
                          TLayOutCTe::LayCTeStatusServico}) {}
