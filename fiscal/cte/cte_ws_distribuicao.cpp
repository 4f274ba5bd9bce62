#include "fiscal/cte/cte_ws_distribuicao.h"

#include "fiscal/cte/campos_ide.h"
#include "fiscal/cte/campos_impostos.h"
#include "fiscal/cte/campos_partes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/dfe/campos_chave.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/dfe/distdfe_arquivos.h"
#include "fiscal/dfe/resposta_soap.h"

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

bool documentoDaFamilia(TSchemaDFe s) {
    return s == TSchemaDFe::schprocCTe || s == TSchemaDFe::schprocCTeOS || s == TSchemaDFe::schprocGTVe ||
           s == TSchemaDFe::schprocCTeSimp;
}

} // namespace

namespace talvex::cte {

QString nomeArquivoDistribuicao(const TdocZipCollectionItem& AItem) {
    if (documentoDaFamilia(AItem.schema)) {
        const QString chave = AItem.resDFe.chDFe.trimmed();
        return talvex::dfe::chaveDe44(chave) ? chave + QStringLiteral("-cte.xml") : QString();
    }
    if (AItem.schema == TSchemaDFe::schprocEventoCTe) {
        const QString id = talvex::dfe::digitosDoIdEvento(AItem.procEvento.Id, 53);
        return id.isEmpty() ? QString() : id + QStringLiteral("-procEventoCTe.xml");
    }
    return QString();
}

} // namespace talvex::cte

TCTeDistribuicaoDFe::TCTeDistribuicaoDFe(TRUVeCTe* AOwner) : TCTeWebService(AOwner) {
    TCTeDistribuicaoDFe::Clear();
}

TCTeDistribuicaoDFe::~TCTeDistribuicaoDFe() = default;

void TCTeDistribuicaoDFe::Clear() {
    TCTeWebService::Clear();
    FPStatus = TStatusRUVeCTe::stCTeDistDFeInt;
    FPLayout = TLayOutCTe::LayCTeDistDFeInt;
    ArqEnv = QStringLiteral("con-dist-dfe");
    ArqResp = QStringLiteral("dist-dfe");
    BodyElement = QStringLiteral("cteDistDFeInteresse");
    HeaderElement.clear();
    FNomeArq.clear();
    FListaArqs.clear();
    FretDistDFeInt =
        std::make_unique<TRetDistDFeInt>(FPDFeOwner, QStringLiteral("CTe"), kDocumentoDistribuido);
}

void TCTeDistribuicaoDFe::DefinirURL() {
    // The national environment answers for every state.
    LerEndereco(ConfiguracoesCTe().Geral().ModeloDF(), QStringLiteral("AN"), VersaoCTeToDbl(VersaoDF()));
}

void TCTeDistribuicaoDFe::DefinirServicoEAction() {
    Servico = ObterNameSpaceWsdl() + QStringLiteral("CTeDistribuicaoDFe");
    SoapAction = Servico + QStringLiteral("/cteDistDFeInteresse");
}

void TCTeDistribuicaoDFe::DefinirDadosMsg() {
    TDistDFeInt dist(VersaoServico, QStringLiteral("xmlns=\"") + CTe()->GetNameSpaceURI() + QLatin1Char('"'),
                     QStringLiteral("cteDadosMsg"), QStringLiteral("consChCTe"),
                     talvex::dfe::campos::chave::CTe.tagTexto(), true);
    dist.tpAmb = ConfiguracoesCTe().WebServices().Ambiente;
    dist.cUFAutor = cUFAutor;
    // Only the digits of a typed or pasted document count.
    dist.CNPJCPF = talvex::dfe::onlyDigits(CNPJCPF);
    dist.ultNSU = ultNSU.trimmed();
    dist.NSU = NSU.trimmed();
    dist.Chave = chCTe.trimmed();
    DadosMsg = dist.GerarXML();
}

QString TCTeDistribuicaoDFe::GerarPathDistribuicao(const TdocZipCollectionItem& AItem) {
    TArquivosConfCTe& arq = ConfiguracoesCTe().Arquivos();
    QDateTime data = QDateTime::currentDateTime();
    if (arq.EmissaoPathCTe)
        data = AItem.resDFe.dhEmi.isValid() ? AItem.resDFe.dhEmi : AItem.procEvento.dhEvento;
    const TresDFe& res = AItem.resDFe;
    if (AItem.schema == TSchemaDFe::schprocEventoCTe)
        return arq.GetPathDownloadEvento(AItem.procEvento.tpEvento, res.xNome, AItem.procEvento.CNPJ, res.IE,
                                         data);
    return arq.GetPathDownload(res.xNome, res.CNPJCPF, res.IE, data);
}

bool TCTeDistribuicaoDFe::TratarResposta() {
    RetWS = talvex::dfe::conteudoDoElemento(RetornoWS, {QStringLiteral("cteDistDFeInteresseResult")});
    VerificarRetornoVazio();
    FretDistDFeInt =
        std::make_unique<TRetDistDFeInt>(FPDFeOwner, QStringLiteral("CTe"), kDocumentoDistribuido);
    FretDistDFeInt->XmlRetorno = RetWS;
    if (!FretDistDFeInt->LerXml())
        throw ERUVeDFeException(QStringLiteral("Não foi possível ler a resposta da distribuição de DF-e: ") +
                                FretDistDFeInt->ErroLeitura() +
                                QStringLiteral(" Nenhum documento desta resposta foi salvo."));

    TArquivosConfCTe& arq = ConfiguracoesCTe().Arquivos();
    if (arq.DownloadDFe.PathDownload.isEmpty())
        arq.DownloadDFe.PathDownload = arq.PathSalvar();
    talvex::dfe::DistribuicaoArquivos regras;
    regras.nome = talvex::cte::nomeArquivoDistribuicao;
    regras.esperaNome = [](const TdocZipCollectionItem& i) {
        return documentoDaFamilia(i.schema) || i.schema == TSchemaDFe::schprocEventoCTe;
    };
    regras.pasta = [this](const TdocZipCollectionItem& i) { return GerarPathDistribuicao(i); };
    // A distributed event is saved with the documents, whatever SalvarEvento says.
    regras.grava = [&arq](const TdocZipCollectionItem&) { return arq.Salvar; };
    regras.gravar = [this](const QString& n, const QByteArray& d, const QString& p) {
        CTe()->Gravar(n, d, p);
    };
    regras.log = [this](const QString& l) { FazerLog(l, false); };
    regras.raiz = arq.DownloadDFe.PathDownload;
    FListaArqs = talvex::dfe::guardarDistribuidos(FretDistDFeInt->docZip(), regras, FNomeArq);
    Msg = FretDistDFeInt->xMotivo;
    return FretDistDFeInt->cStat == 137 || FretDistDFeInt->cStat == 138;
}

QString TCTeDistribuicaoDFe::GerarMsgLog() {
    const TRetDistDFeInt& r = *FretDistDFeInt;
    return QStringLiteral("Versão Layout: ") + r.versao + QStringLiteral(" \r\nAmbiente: ") +
           RUVeDFeConversao::TpAmbToStr(r.tpAmb) + QStringLiteral(" \r\nVersão Aplicativo: ") + r.verAplic +
           QStringLiteral(" \r\nStatus Código: ") + QString::number(r.cStat) +
           QStringLiteral(" \r\nStatus Descrição: ") + r.xMotivo + QStringLiteral(" \r\nResposta: ") +
           talvex::cte::dataHoraLog(r.dhResp) + QStringLiteral(" \r\nÚltimo NSU: ") + r.ultNSU +
           QStringLiteral(" \r\nMáximo NSU: ") + r.maxNSU + QStringLiteral(" \r\n");
}

QString TCTeDistribuicaoDFe::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.");
}

TCTeEnvioWebService::TCTeEnvioWebService(TRUVeCTe* AOwner) : EnvioLivre(AOwner) {
    TCTeEnvioWebService::Clear();
}

void TCTeEnvioWebService::Clear() {
    EnvioLivre::Clear();
    FPStatus = TStatusRUVeCTe::stCTeEnvioWebService;
}
