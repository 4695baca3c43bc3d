/*
 * Runs download tasks on a thread pool and takes none if the pool failed to start.
 */
#include "Logic/DownloadEngine.h"

CDownloadEngine::CDownloadEngine(int threadCount) { m_running = m_pool.Initialize(threadCount); }

CDownloadEngine::~CDownloadEngine() { Stop(); }

bool CDownloadEngine::AddTask(CThreadPoolAtl::ITaskBase* task) { return m_running && m_pool.QueueTask(task); }

void CDownloadEngine::Stop() { m_pool.Shutdown(); }
