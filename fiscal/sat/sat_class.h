#pragma once

// The driver contract of the SAT component: one operation per device command, each taking the command's
// own arguments as the bytes the device takes and giving back its answer line as it came. The
// base refuses every command; the library drivers call the maker's shared library.

#include <QByteArray>
#include <QString>

class TRUVeSAT;

class TRUVeSATClass {
public:
    explicit TRUVeSATClass(TRUVeSAT& AOwner);
    virtual ~TRUVeSATClass();
    TRUVeSATClass(const TRUVeSATClass&) = delete;
    TRUVeSATClass& operator=(const TRUVeSATClass&) = delete;

    QString ModeloStr() { return GetModeloStr(); }
    virtual QString GetModeloStr() { return FModeloStr; }

    virtual void LoadDLLFunctions();
    // Releases the library this driver loaded (whatever the owner's NomeDLL says now).
    virtual void UnLoadDLLFunctions();
    virtual void Inicializar() { LoadDLLFunctions(); }
    virtual void DesInicializar() { UnLoadDLLFunctions(); }

    virtual QByteArray AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs);
    virtual QByteArray AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF);
    virtual QByteArray AtualizarSoftwareSAT();
    virtual QByteArray BloquearSAT();
    virtual QByteArray CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento);
    virtual QByteArray ComunicarCertificadoICPBRASIL(const QByteArray& certificado);
    virtual QByteArray ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao);
    virtual QByteArray ConsultarNumeroSessao(int cNumeroDeSessao);
    virtual QByteArray ConsultarSAT();
    virtual QByteArray ConsultarStatusOperacional();
    virtual QByteArray DesbloquearSAT();
    virtual QByteArray EnviarDadosVenda(const QByteArray& dadosVenda);
    virtual QByteArray ExtrairLogs();
    virtual QByteArray TesteFimAFim(const QByteArray& dadosVenda);
    virtual QByteArray TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                              const QByteArray& novoCodigo);
    virtual QByteArray ConsultarUltimaSessaoFiscal();

protected:
    TRUVeSAT& Owner() const { return FOwner; }
    // Looks the function up in the library named by the owner's NomeDLL, loading it on first use; nothing
    // when the pointer is already set. A name with a folder must be an absolute path that
    // talvex::sat::abrirBibliotecaSAT accepts, and the file it opened is the one loaded.
    void GetDLLFunction(const char* FuncName, void*& Funcao);
    [[noreturn]] void ErroCarregar(const char* FuncName) const;
    [[noreturn]] void NaoImplementado(const QString& Procedure);
    QString FModeloStr = QStringLiteral("Não Definido");

private:
    TRUVeSAT& FOwner;
    void* FBiblioteca = nullptr; // the handle loaded, released as loaded
};

namespace talvex::sat {
// A library named by an absolute path, checked and opened once: the file and every folder from / to it must
// belong to root or this user and be writable by no one else (a folder others may write to only when sticky,
// as /tmp). Gives the open descriptor (the caller's to close); raises naming the path and the reason.
int abrirBibliotecaSAT(const QString& caminho);
// Loads the file a descriptor of abrirBibliotecaSAT holds (closing the descriptor): nothing a name leads to
// after the check is loaded. Null when the loader refuses it.
void* carregarBibliotecaSAT(int fd);
} // namespace talvex::sat
