#include "fiscal/nfe/nfe_ws_distribuicao.h"

#include "fiscal/dfe/campos_chave.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/dfe/distdfe_arquivos.h"
#include "fiscal/dfe/resposta_soap.h"
#include "fiscal/nfe/campos_distribuicao.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_ws_consulta.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace RUVeNFeConversao;

namespace talvex::nfe {

QString nomeArquivoDistribuicao(const TdocZipCollectionItem& AItem) {
    using S = TSchemaDFe;
    const QString chave = AItem.resDFe.chDFe.trimmed();
    switch (AItem.schema) {
    case S::schresNFe:
        return talvex::dfe::chaveDe44(chave) ? chave + QStringLiteral("-resNFe.xml") : QString();
    case S::schprocNFe:
        return talvex::dfe::chaveDe44(chave) ? chave + QStringLiteral("-nfe.xml") : QString();
    case S::schresEvento: {
        const QString chaveEvento = AItem.resEvento.chDFe.trimmed();
        if (!talvex::dfe::chaveDe44(chaveEvento) || AItem.resEvento.tpEvento == TRUVeTipoEvento::teNaoMapeado)
            return QString();
        return talvex::dfe::onlyDigits(RUVeDFeConversao::TpEventoToStr(AItem.resEvento.tpEvento)) +
               chaveEvento +
               QStringLiteral("%1").arg(int(AItem.resEvento.nSeqEvento) % 100, 2, 10, QLatin1Char('0')) +
               QStringLiteral("-resEventoNFe.xml");
    }
    case S::schprocEventoNFe: {
        // "ID" + type (6) + key (44) + sequence (2).
        const QString id = talvex::dfe::digitosDoIdEvento(AItem.procEvento.Id, 52);
        return id.isEmpty() ? QString() : id + QStringLiteral("-procEventoNFe.xml");
    }
    default:
        return QString();
    }
}

} // namespace talvex::nfe

TDistribuicaoDFe::TDistribuicaoDFe(TRUVeNFe* AOwner) : TNFeWebService(AOwner) {
    TDistribuicaoDFe::Clear();
}

TDistribuicaoDFe::~TDistribuicaoDFe() = default;

void TDistribuicaoDFe::Clear() {
    TNFeWebService::Clear();
    FPStatus = TStatusRUVeNFe::stDistDFeInt;
    FPLayout = TLayOut::LayDistDFeInt;
    ArqEnv = QStringLiteral("con-dist-dfe");
    ArqResp = QStringLiteral("dist-dfe");
    BodyElement = QStringLiteral("nfeDistDFeInteresse");
    HeaderElement.clear();
    FNomeArq.clear();
    FListaArqs.clear();
    FretDistDFeInt = std::make_unique<TRetDistDFeInt>(FPDFeOwner, QStringLiteral("NFe"),
                                                      talvex::nfe::campos::documentoDistribuido);
}

void TDistribuicaoDFe::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    // The national environment answers for every state; the key's model picks the table's section.
    LerEnderecoDoModelo(ModeloDaChave(chNFe), QStringLiteral("AN"));
}

void TDistribuicaoDFe::DefinirServicoEAction() {
    Servico = ObterNameSpaceWsdl() + QStringLiteral("NFeDistribuicaoDFe");
    SoapAction = Servico + QStringLiteral("/nfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg() {
    TDistDFeInt dist(VersaoServico, QStringLiteral("xmlns=\"") + NFe()->GetNameSpaceURI() + QLatin1Char('"'),
                     QStringLiteral("nfeDadosMsg"), QStringLiteral("consChNFe"),
                     talvex::dfe::campos::chave::NFe.tagTexto(), true);
    dist.tpAmb = ConfiguracoesNFe().WebServices().Ambiente;
    dist.cUFAutor = cUFAutor;
    // Only the digits of a typed or pasted document count.
    dist.CNPJCPF = talvex::dfe::onlyDigits(CNPJCPF);
    dist.ultNSU = ultNSU.trimmed();
    dist.NSU = NSU.trimmed();
    dist.Chave = chNFe.trimmed();
    DadosMsg = dist.GerarXML();
}

QString TDistribuicaoDFe::GerarPathDistribuicao(const TdocZipCollectionItem& AItem) {
    using S = TSchemaDFe;
    TConfiguracoesNFe& c = ConfiguracoesNFe();
    TArquivosConfNFe& arq = c.Arquivos();
    QDateTime data = QDateTime::currentDateTime();
    if (arq.EmissaoPathNFe) {
        for (const QDateTime& d : {AItem.resDFe.dhEmi, AItem.resEvento.dhEvento, AItem.procEvento.dhEvento})
            if (d.isValid()) {
                data = d;
                break;
            }
    }
    const TresDFe& res = AItem.resDFe;
    switch (AItem.schema) {
    case S::schresEvento:
        return arq.GetPathDownloadEvento(AItem.resEvento.tpEvento, res.xNome, AItem.resEvento.CNPJCPF, res.IE,
                                         data);
    case S::schprocEventoNFe:
        return arq.GetPathDownloadEvento(AItem.procEvento.tpEvento, res.xNome, AItem.procEvento.CNPJ, res.IE,
                                         data);
    case S::schresNFe:
    case S::schprocNFe:
        return arq.GetPathDownload(res.xNome, res.CNPJCPF, res.IE, data);
    default:
        return QString();
    }
}

bool TDistribuicaoDFe::TratarResposta() {
    using S = TSchemaDFe;
    RetWS = talvex::dfe::conteudoDoElemento(
        RetornoWS, {QStringLiteral("nfeDistDFeInteresseResult"), QStringLiteral("nfeResultMsg")});
    VerificarRetornoVazio();
    FretDistDFeInt = std::make_unique<TRetDistDFeInt>(FPDFeOwner, QStringLiteral("NFe"),
                                                      talvex::nfe::campos::documentoDistribuido);
    FretDistDFeInt->XmlRetorno = RetWS;
    if (!FretDistDFeInt->LerXml())
        throw ERUVeDFeException(QStringLiteral("Não foi possível ler a resposta do webservice (") +
                                FretDistDFeInt->ErroLeitura() + QStringLiteral("):\r\n") + RetWS);
    // An answer of the other environment, or documents of another key than the one asked for, are no
    // answer to this request: nothing of it is stored.
    talvex::nfe::conferirAmbienteDaResposta(ConfiguracoesNFe().WebServices().Ambiente, FretDistDFeInt->tpAmb);
    const QString pedida = talvex::dfe::onlyDigits(chNFe);
    if (!pedida.isEmpty())
        for (int i = 0; i < FretDistDFeInt->docZip().Count(); ++i) {
            const TdocZipCollectionItem& d = FretDistDFeInt->docZip()[i];
            QString recebida = d.resDFe.chDFe;
            if (recebida.isEmpty())
                recebida = d.resEvento.chDFe;
            if (recebida.isEmpty())
                recebida = d.procEvento.chDFe;
            recebida = talvex::dfe::onlyDigits(recebida);
            if (!recebida.isEmpty() && recebida != pedida)
                throw ERUVeNFeException(
                    QStringLiteral("A resposta da SEFAZ traz o documento de chave %1 (NSU %2), mas a consulta "
                                   "foi da chave %3. Nada foi gravado: consulte de novo pela chave.")
                        .arg(recebida, d.NSU, pedida));
        }

    TArquivosConfNFe& arq = ConfiguracoesNFe().Arquivos();
    if (arq.DownloadDFe.PathDownload.isEmpty())
        arq.DownloadDFe.PathDownload = arq.PathSalvar();
    const auto evento = [](const TdocZipCollectionItem& i) {
        return i.schema == S::schresEvento || i.schema == S::schprocEventoNFe;
    };
    talvex::dfe::DistribuicaoArquivos regras;
    regras.nome = talvex::nfe::nomeArquivoDistribuicao;
    regras.esperaNome = [evento](const TdocZipCollectionItem& i) {
        return evento(i) || i.schema == S::schresNFe || i.schema == S::schprocNFe;
    };
    regras.pasta = [this](const TdocZipCollectionItem& i) { return GerarPathDistribuicao(i); };
    regras.grava = [&arq, evento](const TdocZipCollectionItem& i) {
        return arq.Salvar && (!evento(i) || arq.SalvarEvento);
    };
    regras.gravar = [this](const QString& n, const QByteArray& d, const QString& p) {
        NFe()->Gravar(n, d, p);
    };
    regras.log = [this](const QString& l) { FazerLog(l, false); };
    regras.raiz = arq.DownloadDFe.PathDownload;
    regras.listaComPasta = true;
    FListaArqs = talvex::dfe::guardarDistribuidos(FretDistDFeInt->docZip(), regras, FNomeArq);
    Msg = FretDistDFeInt->xMotivo;
    return FretDistDFeInt->cStat == 137 || FretDistDFeInt->cStat == 138;
}

QString TDistribuicaoDFe::GerarMsgLog() {
    const TRetDistDFeInt& r = *FretDistDFeInt;
    return QStringLiteral("Versão Layout: ") + r.versao + QStringLiteral(" \r\nAmbiente: ") +
           RUVeDFeConversao::TpAmbToStr(r.tpAmb) + QStringLiteral(" \r\nVersão Aplicativo: ") + r.verAplic +
           QStringLiteral(" \r\nStatus Código: ") + QString::number(r.cStat) +
           QStringLiteral(" \r\nStatus Descrição: ") + r.xMotivo + QStringLiteral(" \r\nResposta: ") +
           talvex::nfe::dataHoraLog(r.dhResp) + QStringLiteral(" \r\nÚltimo NSU: ") + r.ultNSU +
           QStringLiteral(" \r\nMáximo NSU: ") + r.maxNSU + QStringLiteral(" \r\n");
}

QString TDistribuicaoDFe::GerarMsgErro(const std::exception&) {
    return QStringLiteral("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.");
}
