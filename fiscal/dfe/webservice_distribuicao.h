#pragma once

// The national distribution of a family's documents and events addressed to a CNPJ or CPF (after the last
// NSU, one NSU or one key) on the family's web-service base: the inputs, the request, the reading of the
// answer and the saving of each unpacked document by the family's rules. `Base` is the family's
// web-service base; the family names the files and folders and gives its key.

#include "fiscal/dfe/campos_distdfe.h"
#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/distdfe.h"
#include "fiscal/dfe/distdfe_arquivos.h"
#include "fiscal/dfe/webservice_respostas.h"
#include "platform/xml/xml_util.h"

#include <QStringList>
#include <memory>

namespace talvex::dfe {

template <class Base> class ServicoDeDistribuicao : public Base {
public:
    // Inputs; they survive Clear.
    int cUFAutor = 0;
    QString CNPJCPF, ultNSU, NSU;

    // The file name of the last document handled (empty when it could not be named).
    const QString& NomeArq() const { return FNomeArq; }
    // The file names of this answer's saved documents, in answer order.
    const QStringList& ListaArqs() const { return FListaArqs; }
    TRetDistDFeInt& retDistDFeInt() const { return *FretDistDFeInt; }

    // Before a call: the file names, nothing saved, an empty answer; the body element of its own, without a
    // header, where the family's service takes one.
    void Clear() override {
        Base::Clear();
        if (FCorpo) {
            this->BodyElement = QLatin1String(FCorpo);
            this->HeaderElement.clear();
        }
        this->ArqEnv = QStringLiteral("con-dist-dfe");
        this->ArqResp = QStringLiteral("dist-dfe");
        FNomeArq.clear();
        FListaArqs.clear();
        novaResposta();
    }

protected:
    // The family's group tag ("NFe", "CTe", "MDFe"), what its reader takes of a full document, its input of
    // the key asked for (chNFe, chCTe, chMDFe) and the body element of its request when it is not the
    // family's ("nfeDistDFeInteresse").
    template <class Owner, class Identidade>
    ServicoDeDistribuicao(Owner* AOwner, const Identidade& AIdentidade, const QString& ATag,
                          const campos::DocumentoDistribuido& ADocumento, const QString& AChave,
                          const char* ACorpo = nullptr)
        : Base(AOwner, AIdentidade), FTag(ATag), FDocumento(ADocumento), FChave(AChave), FCorpo(ACorpo) {
        ServicoDeDistribuicao::Clear();
    }

    // The request in the family's namespace, its key under the family's tags ("consChCTe", "chCTe"). A
    // service with a body element of its own takes the request inside the family's data element
    // ("cteDadosMsg") and the author's state; one in the family's body element, neither.
    void DefinirDadosMsg() override {
        const bool proprio = FCorpo != nullptr;
        TDistDFeInt dist(this->VersaoServico,
                         QStringLiteral("xmlns=\"") + this->FPDFeOwner->GetNameSpaceURI() + QLatin1Char('"'),
                         proprio ? FTag.toLower() + QStringLiteral("DadosMsg") : QString(),
                         QStringLiteral("consCh") + FTag, QStringLiteral("ch") + FTag, proprio);
        dist.tpAmb = this->FPConfiguracoes->WebServices->Ambiente;
        dist.cUFAutor = cUFAutor;
        // Only the digits of a typed or pasted document count.
        dist.CNPJCPF = onlyDigits(CNPJCPF);
        dist.ultNSU = ultNSU.trimmed();
        dist.NSU = NSU.trimmed();
        dist.Chave = FChave.trimmed();
        this->DadosMsg = dist.GerarXML();
    }
    // The answer's result element read into a new answer; false when it cannot be read.
    bool lerDistribuicao(const QStringList& ANomes) {
        this->LerRetWS(ANomes);
        novaResposta();
        FretDistDFeInt->XmlRetorno = this->RetWS;
        return FretDistDFeInt->LerXml();
    }
    // Saves the answer's documents by the family's rules, under the download folder (the saving folder
    // when none is set); the message is the answer's reason; true when the answer has documents.
    bool guardarDocumentos(DistribuicaoArquivos& ARegras) {
        TArquivosConf& arq = *this->FPConfiguracoes->Arquivos;
        if (arq.DownloadDFe.PathDownload.isEmpty())
            arq.DownloadDFe.PathDownload = arq.PathSalvar();
        ARegras.gravar = [this](const QString& n, const QByteArray& d, const QString& p) {
            this->FPDFeOwner->Gravar(n, d, p);
        };
        ARegras.log = [this](const QString& l) { this->FazerLog(l, false); };
        ARegras.raiz = arq.DownloadDFe.PathDownload;
        FListaArqs = talvex::dfe::guardarDistribuidos(FretDistDFeInt->docZip(), ARegras, FNomeArq);
        this->Msg = FretDistDFeInt->xMotivo;
        return FretDistDFeInt->cStat == 137 || FretDistDFeInt->cStat == 138;
    }

    // The family's distribution service and its action ("NFeDistribuicaoDFe", "/nfeDistDFeInteresse").
    void DefinirServicoEAction() override {
        this->Servico = this->ObterNameSpaceWsdl() + FTag + QStringLiteral("DistribuicaoDFe");
        this->SoapAction =
            this->Servico + QLatin1Char('/') + FTag.toLower() + QStringLiteral("DistDFeInteresse");
    }
    QString GerarMsgLog() override {
        const TRetDistDFeInt& r = *FretDistDFeInt;
        return QStringLiteral("Versão Layout: ") + r.versao + QStringLiteral(" \r\nAmbiente: ") +
               RUVeDFeConversao::TpAmbToStr(r.tpAmb) + QStringLiteral(" \r\nVersão Aplicativo: ") +
               r.verAplic + QStringLiteral(" \r\nStatus Código: ") + QString::number(r.cStat) +
               QStringLiteral(" \r\nStatus Descrição: ") + r.xMotivo + QStringLiteral(" \r\nResposta: ") +
               dataHoraLog(r.dhResp) + QStringLiteral(" \r\nÚltimo NSU: ") + r.ultNSU +
               QStringLiteral(" \r\nMáximo NSU: ") + r.maxNSU + QStringLiteral(" \r\n");
    }
    QString GerarMsgErro(const std::exception&) override {
        return QStringLiteral("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.");
    }

    QString FNomeArq;
    QStringList FListaArqs;
    std::unique_ptr<TRetDistDFeInt> FretDistDFeInt;

private:
    void novaResposta() {
        FretDistDFeInt = std::make_unique<TRetDistDFeInt>(this->FPDFeOwner, FTag, FDocumento);
    }

    QString FTag;
    const campos::DocumentoDistribuido& FDocumento;
    const QString& FChave;
    const char* FCorpo;
};

} // namespace talvex::dfe
